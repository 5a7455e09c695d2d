#pragma once
// The control identifiers of the Windows window, by the design's names. The end-to-end test's
// driver program reads and presses controls by these numbers, so they live apart from the window.
#include <optional>

#include "main_window_design.h"

namespace orvane_ids {

enum : int {
    // The main window (TfrmMain) and its actions; a button shares its action's number.
    edtFileName = 101,
    cbxPDF,
    btnFind,    // actRefer
    btnBrowse,  // actBrowse
    btnModel,   // actShowModel
    edtApplication,
    edtLicense,
    edtCallsign,
    lblAbout,
    lblFileName,
    lblApplication,
    lblLicense,
    lblCallsign,
    mnuExit,  // actExit
    // The model-table dialog (TfrmModel).
    DBGrid1 = 201,
    mdlLicense,
    btnOk,
    Button1,
    lblModelLicense,
    DBNavigatorFirst = 220,  // the nine navigator buttons follow in order
};

// The main window's controls are numbered in the design table's order from edtFileName on; a
// labelled box's label has a number of its own.
constexpr int Of(launcher::main_window::Control c) { return edtFileName + static_cast<int>(c); }
static_assert(Of(launcher::main_window::Control::lblAbout) == lblAbout);

constexpr int LabelOf(launcher::main_window::Control c) {
    using C = launcher::main_window::Control;
    switch (c) {
    case C::edtFileName: return lblFileName;
    case C::edtApplication: return lblApplication;
    case C::edtLicense: return lblLicense;
    case C::edtCallsign: return lblCallsign;
    default: return 0;
    }
}

// An action's command: its button's number, or the menu entry's for Exit, which has no button.
constexpr int CommandOf(launcher::main_window::Action a) {
    for (const launcher::main_window::ControlDesign& c : launcher::main_window::kControls)
        if (c.action == a) return Of(c.control);
    return mnuExit;
}

constexpr std::optional<launcher::main_window::Action> ActionOf(int command) {
    for (const launcher::main_window::ActionDesign& a : launcher::main_window::kActions)
        if (CommandOf(a.action) == command) return a.action;
    return std::nullopt;
}

// The window classes the driver looks for.
inline constexpr wchar_t kMainClass[] = L"TfrmMain";
inline constexpr wchar_t kModelClass[] = L"TfrmModel";

}  // namespace orvane_ids

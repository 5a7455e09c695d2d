#pragma once
// The main window's design, as data: its client size, each control with its kind, name, text and
// place at 96 dots per inch, in tab order; the captions' colours; the actions with their keys; the
// right-click menu; Refer's file dialog. Both views build the window from this table and keep no
// number, key or caption of their own.
#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

#include "texts.h"

namespace launcher::main_window {

struct Rect {
    int left, top, width, height;
};

struct Colour {
    int red, green, blue;
};

enum class Kind {
    FileBox,      // the file name's edit box, its label to its left
    ResultBox,    // a read-only box with its label, on the button face's colour
    CheckBox,     //
    Button,       // presses its action
    VersionLine,  // a label, right-aligned
};

// The design's controls. The Windows view numbers them in this order (control_ids.h).
enum class Control {
    edtFileName,
    cbxPDF,
    btnFind,
    btnBrowse,
    btnModel,
    edtApplication,
    edtLicense,
    edtCallsign,
    lblAbout
};

enum class Action { Refer, Browse, ShowModel, Exit };

struct ControlDesign {
    Control control;
    std::string_view name;  // the design's name; the Qt view's object name
    Kind kind;
    std::optional<TextId> text;  // a box's label, the check box's or a button's caption
    Rect place;
    std::optional<Action> action;  // what a button presses
};

// In tab order. A label's mnemonic ("&F") moves the focus to its box, a button's presses it.
inline constexpr ControlDesign kControls[] = {
    {Control::edtFileName, "edtFileName", Kind::FileBox, TextId::FileNameLabel, {72, 14, 300, 21}, {}},
    {Control::cbxPDF, "cbxPDF", Kind::CheckBox, TextId::OutputPdf, {72, 120, 145, 17}, {}},
    {Control::btnFind, "btnFind", Kind::Button, TextId::Refer, {378, 8, 71, 33}, Action::Refer},
    {Control::btnBrowse, "btnBrowse", Kind::Button, TextId::Browse, {378, 51, 71, 33}, Action::Browse},
    // Its caption is shorter than its action's.
    {Control::btnModel, "btnModel", Kind::Button, TextId::ShowModelButton, {378, 90, 71, 33}, Action::ShowModel},
    {Control::edtApplication, "edtApplication", Kind::ResultBox, TextId::ApplicationLabel, {72, 41, 217, 21}, {}},
    {Control::edtLicense, "edtLicense", Kind::ResultBox, TextId::LicenseLabel, {72, 68, 217, 21}, {}},
    {Control::edtCallsign, "edtCallsign", Kind::ResultBox, TextId::CallsignLabel, {72, 95, 217, 21}, {}},
    {Control::lblAbout, "lblAbout", Kind::VersionLine, {}, {222, 129, 227, 13}, {}},
};

inline constexpr int kClientWidth = 457;
inline constexpr int kClientHeight = 147;
inline constexpr int kLabelGap = 3;     // from a label's right edge to its box
inline constexpr int kFontPixels = 11;  // the design's 8-point face at 96 dots per inch
// The face of both windows and of everything they open (message boxes, menus, the file dialog):
// the design's Tahoma, the faces that stand in for it where it is missing, then Japanese Gothic
// faces for the characters those lack, the one the package recommends first; past the list the
// desktop's own sans-serif face. An interface is drawn in a Gothic, never in a Mincho. (The
// Windows view takes the system's message font instead, which Windows chooses for the user's
// language, and so do its message boxes.)
inline constexpr std::string_view kFontFamilies[] = {"Tahoma",     "DejaVu Sans Condensed", "DejaVu Sans",
                                                     "IPAPGothic", "Noto Sans CJK JP",      "VL PGothic"};
inline constexpr Colour kLabelBlue{0, 0, 255};
inline constexpr Colour kVersionMaroon{0x80, 0, 0};
inline constexpr Control kDefaultButton = Control::btnFind;  // Enter presses it

struct ActionDesign {
    Action action;
    std::string_view name;  // the design's name; the Qt view's object name
    TextId caption;
    char ctrlKey;  // the shortcut: Ctrl and this letter
};

inline constexpr ActionDesign kActions[] = {
    {Action::Refer, "actRefer", TextId::Refer, 'R'},
    {Action::Browse, "actBrowse", TextId::Browse, 'O'},
    {Action::ShowModel, "actShowModel", TextId::ShowModelAction, 'S'},
    {Action::Exit, "actExit", TextId::Exit, 'X'},
};

// PopupMenu1 from top to bottom; nothing stands for the separator.
inline constexpr std::optional<Action> kPopupMenu[] = {Action::Exit, std::nullopt, Action::Refer, Action::Browse,
                                                       Action::ShowModel};

// Refer's file dialog OpenDialog1: its title, its filters (the first one chosen as it opens) and
// the suffix a name typed without one gets.
struct FileFilter {
    TextId name;
    std::string_view pattern;
};
inline constexpr TextId kDialogTitle = TextId::SelectFile;
inline constexpr FileFilter kFilters[] = {{TextId::FilterZip, "*.zip"}, {TextId::FilterXml, "*.xml"}};
inline constexpr std::string_view kDefaultSuffix = "zip";

// Both tables stand in the order of their enumeration, so that a control or an action is found
// by its number.
constexpr bool InOrder() {
    for (std::size_t i = 0; i < std::size(kControls); ++i)
        if (static_cast<std::size_t>(kControls[i].control) != i) return false;
    for (std::size_t i = 0; i < std::size(kActions); ++i)
        if (static_cast<std::size_t>(kActions[i].action) != i) return false;
    return true;
}
static_assert(InOrder());

constexpr const ControlDesign& Design(Control c) { return kControls[static_cast<std::size_t>(c)]; }
constexpr const ActionDesign& Design(Action a) { return kActions[static_cast<std::size_t>(a)]; }

}  // namespace launcher::main_window

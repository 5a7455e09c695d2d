#pragma once
// The control identifiers of the Windows window, by the design's names. The end-to-end test's
// driver program reads and presses controls by these numbers, so they live apart from the window.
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

// The window classes the driver looks for.
inline constexpr wchar_t kMainClass[] = L"TfrmMain";
inline constexpr wchar_t kModelClass[] = L"TfrmModel";

}  // namespace orvane_ids

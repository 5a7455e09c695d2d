/*
 * Builds the main window from the design tables: one child per design control with each label
 * created just before its box, then the Ctrl accelerators and the context menu from the action
 * table. Every command, key, menu choice and drop goes through OnMessage into core_. The core's
 * answer comes back through Answer and Refresh, which copy the core's Display into the controls
 * while refreshing_ is set, so the controls' own change notifications are not reported back. Work
 * of the core runs under a CloseGate::Running, so a close asked for meanwhile passes through
 * closeGate_.MayClose in OnClose. Layout places everything at dpi_ and runs again when the DPI
 * changes.
 */
#include "uMain.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <vector>

#include "control_ids.h"
#include "dpi_layout.h"
#include "file_dialog.h"
#include "messages.h"
#include "uModel.h"

using launcher::TextId;
namespace design = launcher::main_window;
namespace id = orvane_ids;

namespace {

// There is no thick frame and no maximize box, so the window keeps its design size; OuterSize
// passes this same style to OuterSizeFor, so the computed outer size matches the frame Windows
// draws.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr UINT kConvertChosenFile = WM_APP + 1;  // after a drop: convert FDFileName
constexpr UINT kReferFile = WM_APP + 2;          // the command line's file

// Only file and result boxes get a label (createControls), so this decides where a LabelOf id
// exists for GetDlgItem to find.
bool Labelled(design::Kind kind) { return kind == design::Kind::FileBox || kind == design::Kind::ResultBox; }

// The design's channels are narrowed to BYTE, so each must already lie in 0–255.
COLORREF Colour(design::Colour c) {
    return RGB(static_cast<BYTE>(c.red), static_cast<BYTE>(c.green), static_cast<BYTE>(c.blue));
}

// The outer size whose client area is the design's kClientWidth by kClientHeight at the given DPI,
// with no extended style.
SIZE OuterSize(UINT dpi) { return OuterSizeFor(design::kClientWidth, design::kClientHeight, kStyle, 0, dpi); }

// Controls start at 0,0 with no size, and Layout places them later. The control id travels in the
// HMENU parameter, which is how GetDlgItem and WM_COMMAND identify the control.
HWND Child(HWND parent, const wchar_t* kind, const std::wstring& text, DWORD style, int control, DWORD exStyle = 0) {
    return ::CreateWindowExW(exStyle, kind, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(control)), ::GetModuleHandleW(nullptr),
                             nullptr);
}

// Leaving identical text alone avoids a needless EN_CHANGE and keeps the caret and selection of a
// box the user is typing in.
void SetTextIfOther(HWND control, const std::string& text) {
    std::wstring wide = W(text);
    if (WindowText(control) != wide) ::SetWindowTextW(control, wide.c_str());
}

// MapWindowPoints with a count of 2 converts both corners of the RECT from screen to the parent's
// client coordinates.
RECT ClientRectOf(HWND parent, HWND child) {
    RECT r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

// The order matters. createWindow sets hwnd_ (through WM_NCCREATE), the controls must exist before
// Layout measures their labels, and FormCreate needs the final DPI to give the core the window's
// outer size. The closeGate_ lambda reads hwnd_ only when it runs, so the null hwnd_ at this point
// does no harm.
TfrmMain::TfrmMain(WinSystem& system, launcher::Language language)
    : system_(system), core_(system, language), closeGate_([this] { ::PostMessageW(hwnd_, WM_CLOSE, 0, 0); }) {
    createWindow();
    createControls();
    createAccelerators();
    createPopupMenu();
    connectEvents();
    Layout();
    FormCreate();
}

// The window, and with it its controls, is destroyed before the font they use is deleted.
TfrmMain::~TfrmMain() {
    if (hwnd_) ::DestroyWindow(hwnd_);
    if (font_) ::DeleteObject(font_);
    if (accelerators_) ::DestroyAcceleratorTable(accelerators_);
    if (PopupMenu1) ::DestroyMenu(PopupMenu1);
}

HWND TfrmMain::Item(Control c) const { return ::GetDlgItem(hwnd_, id::Of(c)); }

// lpCreateParams carries the this passed to CreateWindowExW. It is stored at WM_NCCREATE, so hwnd_
// is valid before CreateWindowExW returns. Messages that arrive before WM_NCCREATE find no pointer
// and go to DefWindowProcW.
LRESULT CALLBACK TfrmMain::WindowProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<TfrmMain*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        self->hwnd_ = hwnd;
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TfrmMain*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self ? self->OnMessage(msg, w, l) : ::DefWindowProcW(hwnd, msg, w, l);
}

LRESULT TfrmMain::OnMessage(UINT msg, WPARAM w, LPARAM l) {
    switch (msg) {
    case WM_COMMAND: OnCommand(LOWORD(w), HIWORD(w)); return 0;
    case WM_CTLCOLORSTATIC: return OnColour(reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l));
    case WM_CONTEXTMENU: OnContextMenu({GET_X_LPARAM(l), GET_Y_LPARAM(l)}); return 0;
    case WM_DROPFILES: OnDrop(reinterpret_cast<HDROP>(w)); return 0;
    case WM_DPICHANGED: OnDpiChanged(HIWORD(w), reinterpret_cast<const RECT*>(l)); return 0;
    case WM_NEXTDLGCTL: OnNextControl(w, l); return 0;
    case WM_ACTIVATE: OnActivate(LOWORD(w)); return 0;
    case DM_GETDEFID: return MAKELRESULT(id::Of(design::kDefaultButton), DC_HASDEFID);  // Enter presses Refer
    // The posted conversion goes through Run, so the close gate covers it like any other handler.
    case kConvertChosenFile: Run([this] { return core_.ConvertChosenFile(); }); return 0;
    // pendingFile_ was set by Show just before it posted this message.
    case kReferFile: Run([this] { return core_.ReferFile(pendingFile_); }); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_DESTROY: ::PostQuitMessage(0); return 0;
    }
    return ::DefWindowProcW(hwnd_, msg, w, l);
}

// Resource 1 supplies both icons, and the small one is loaded at the system's small-icon size.
// COLOR_BTNFACE + 1 is the system-colour brush convention. The 100 by 100 size is provisional:
// FormCreate gives the window its real position and size.
void TfrmMain::createWindow() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hIcon = ::LoadIconW(wc.hInstance, MAKEINTRESOURCEW(1));
    wc.hIconSm = static_cast<HICON>(::LoadImageW(wc.hInstance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                 ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = id::kMainClass;
    ::RegisterClassExW(&wc);
    ::CreateWindowExW(0, id::kMainClass, L"", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, nullptr, nullptr,
                      wc.hInstance, this);
    // The DPI of the monitor the window was created on; until this line dpi_ keeps its default of
    // 96.
    dpi_ = ::GetDpiForWindow(hwnd_);
}

void TfrmMain::createControls() {
    auto tr = [this](TextId t) { return W(launcher::Tr(t, core_.UiLanguage())); };
    // Created in the tab order; each label just before its box, so that its Alt+letter reaches it.
    constexpr DWORD kBox = WS_TABSTOP | ES_AUTOHSCROLL;
    for (const design::ControlDesign& c : design::kControls) {
        int control = id::Of(c.control);
        switch (c.kind) {
        case design::Kind::FileBox:
        case design::Kind::ResultBox: {
            Child(hwnd_, L"STATIC", tr(*c.text), SS_LEFT, id::LabelOf(c.control));
            // Only result boxes are read-only; the file box is made read-only or editable by
            // Refresh through EM_SETREADONLY.
            DWORD readOnly = c.kind == design::Kind::ResultBox ? ES_READONLY : 0;
            HWND box = Child(hwnd_, L"EDIT", L"", kBox | readOnly, control, WS_EX_CLIENTEDGE);
            ::ImmAssociateContextEx(box, nullptr, 0);  // file paths and call signs are ASCII
            break;
        }
        case design::Kind::CheckBox: Child(hwnd_, L"BUTTON", tr(*c.text), WS_TABSTOP | BS_AUTOCHECKBOX, control); break;
        case design::Kind::Button: {
            // Only the design's default button gets BS_DEFPUSHBUTTON; together with DM_GETDEFID,
            // this is the button Enter presses.
            DWORD push = c.control == design::kDefaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
            Child(hwnd_, L"BUTTON", tr(*c.text), WS_TABSTOP | push, control);
            break;
        }
        // SS_NOPREFIX shows an ampersand in the version text as it is, instead of as an Alt-letter
        // underline.
        case design::Kind::VersionLine: Child(hwnd_, L"STATIC", L"", SS_RIGHT | SS_NOPREFIX, control); break;
        }
    }
}

// Each action gets Ctrl plus its ctrlKey. Because of FVIRTKEY, ctrlKey is read as a virtual-key
// code (for letters, the uppercase character). The command id is the one OnCommand maps back to an
// action through ActionOf.
void TfrmMain::createAccelerators() {
    std::vector<ACCEL> keys;
    for (const design::ActionDesign& a : design::kActions)
        keys.push_back({FCONTROL | FVIRTKEY, static_cast<WORD>(a.ctrlKey), static_cast<WORD>(id::CommandOf(a.action))});
    accelerators_ = ::CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

// An empty entry becomes a separator. Otherwise the caption is followed by a tab and the shortcut,
// so a ctrlKey of 'R' gives "caption\tCtrl+R", and the menu right-aligns the part after the tab.
void TfrmMain::createPopupMenu() {
    PopupMenu1 = ::CreatePopupMenu();
    for (const std::optional<Action>& entry : design::kPopupMenu) {
        if (!entry) {
            ::AppendMenuW(PopupMenu1, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const design::ActionDesign& a = design::Design(*entry);
        std::wstring text = W(launcher::Tr(a.caption, core_.UiLanguage())) + L"\tCtrl+" + wchar_t(a.ctrlKey);
        ::AppendMenuW(PopupMenu1, MF_STRING, id::CommandOf(*entry), text.c_str());
    }
}

// SetOwner makes this window the owner of what the system starts, DragAcceptFiles enables
// WM_DROPFILES, and the core calls BusyChanged whenever its busy state flips.
void TfrmMain::connectEvents() {
    system_.SetOwner(hwnd_);
    ::DragAcceptFiles(hwnd_, TRUE);
    core_.OnBusyChange([this] { BusyChanged(); });
}

void TfrmMain::Layout() {
    if (font_) ::DeleteObject(font_);
    font_ = CreateMessageFont(dpi_);
    // Every child, labels included, gets the font. FALSE skips an immediate redraw, because the
    // InvalidateRect at the end repaints everything.
    for (HWND c = ::GetWindow(hwnd_, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        ::SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // First pass: every control is placed at its design rectangle scaled to dpi_.
    for (const design::ControlDesign& c : design::kControls)
        PlaceScaled(Item(c.control), {c.place.left, c.place.top, c.place.width, c.place.height}, dpi_);
    // The system's font may be wider than the design's (a Japanese face, large scaling): the boxes
    // and the check box then give up what their labels need on the left, and the window keeps its
    // size.
    int widest = 0;
    for (const design::ControlDesign& c : design::kControls)
        if (Labelled(c.kind))
            widest =
                std::max(widest, LabelWidth(hwnd_, font_, WindowText(::GetDlgItem(hwnd_, id::LabelOf(c.control)))));
    int boxesLeft = design::Design(Control::edtFileName).place.left;
    // Example in scaled pixels: with the boxes at 100 and the gap plus 2 at 6, a widest label of
    // 110 gives 110 + 1 + 6 − 100 = 17, so the boxes move 17 to the right. A widest label of 90
    // gives −3, clamped to 0, and nothing moves.
    int overflow = std::max(0, widest + 1 + Scaled(design::kLabelGap + 2, dpi_) - Scaled(boxesLeft, dpi_));
    for (const design::ControlDesign& c : design::kControls) {
        if (!Labelled(c.kind) && c.kind != design::Kind::CheckBox) continue;
        RECT r = ClientRectOf(hwnd_, Item(c.control));
        // Boxes move right and narrow by the same overflow, so their right edges stay put; the
        // check box only moves, keeping its width.
        int width = r.right - r.left - (c.kind == design::Kind::CheckBox ? 0 : overflow);
        ::SetWindowPos(Item(c.control), nullptr, r.left + overflow, r.top, width, r.bottom - r.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Each label stands to the left of its box, its right edge kLabelGap pixels before it.
    TEXTMETRICW metrics;
    // The font's text height is read with font_ selected, and the previous object is put back
    // before the DC is released.
    HDC dc = ::GetDC(hwnd_);
    HGDIOBJ old = ::SelectObject(dc, font_);
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(hwnd_, dc);
    // A label is centred on its box's height: for a box from 20 to 44 and a tmHeight of 16, the
    // label's top is (20 + 44 − 16) / 2 = 24.
    for (const design::ControlDesign& c : design::kControls) {
        if (!Labelled(c.kind)) continue;
        HWND label = ::GetDlgItem(hwnd_, id::LabelOf(c.control));
        RECT box = ClientRectOf(hwnd_, Item(c.control));
        int width = LabelWidth(hwnd_, font_, WindowText(label)) + 1;
        ::SetWindowPos(label, nullptr, box.left - Scaled(design::kLabelGap, dpi_) - width,
                       (box.top + box.bottom - metrics.tmHeight) / 2, width, metrics.tmHeight,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::InvalidateRect(hwnd_, nullptr, TRUE);
}

// The core gets the outer size and returns the position and an optional notice. The window is
// moved without being activated, and Refresh fills the controls before any notice is shown.
void TfrmMain::FormCreate() {
    // The rule is about the window as the user sees it, frame and title bar included.
    SIZE outer = OuterSize(dpi_);
    launcher::StartUp start = core_.FormCreate({outer.cx, outer.cy});
    ::SetWindowPos(hwnd_, nullptr, start.position.x, start.position.y, outer.cx, outer.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    Refresh();
    if (start.notice) ShowNotice(hwnd_, *start.notice);
}

// Posting kReferFile lets the window appear and paint first; the file is handled once the loop
// reaches the message.
void TfrmMain::Show(int showCommand, const std::string& fileToConvert) {
    ::ShowWindow(hwnd_, showCommand);
    ::UpdateWindow(hwnd_);
    ::SetFocus(Item(Control::edtFileName));
    if (!fileToConvert.empty()) {
        pendingFile_ = fileToConvert;
        ::PostMessageW(hwnd_, kReferFile, 0, 0);
    }
}

// Returns true when the caller must not dispatch the message. Messages of windows other than this
// one and its children are left alone.
bool TfrmMain::PreTranslate(MSG& msg) {
    if (msg.hwnd != hwnd_ && !::IsChild(hwnd_, msg.hwnd)) return false;
    // Ctrl+X in the file box cuts its text; elsewhere it is Exit.
    bool cutInBox = msg.message == WM_KEYDOWN && msg.wParam == 'X' && (::GetKeyState(VK_CONTROL) & 0x8000) &&
                    msg.hwnd == Item(Control::edtFileName);
    if (!cutInBox && ::TranslateAcceleratorW(hwnd_, accelerators_, &msg)) return true;
    // IsDialogMessage handles Tab, Enter and Alt+letter, and dispatches any message it takes.
    return ::IsDialogMessageW(hwnd_, &msg) != FALSE;
}

// Enter arrives as IDOK through IsDialogMessage and is mapped to the default button. Accelerator
// and menu commands arrive with the command ids that ActionOf recognises; everything else is a
// control notification.
void TfrmMain::OnCommand(int control, int code) {
    if (control == IDOK) control = id::Of(design::kDefaultButton);
    if (std::optional<Action> action = id::ActionOf(control)) {
        // A key of a disabled action still comes here.
        if (core_.Display().Enabled(*action)) Execute(*action);
        return;
    }
    if (control == id::Of(Control::edtFileName) && code == EN_CHANGE) edtFileNameChange();
    if (control == id::Of(Control::cbxPDF) && code == BN_CLICKED) cbxPDFClick();
}

// Exit posts WM_CLOSE, so it goes through OnClose and the close gate just as the title bar's close
// does.
void TfrmMain::Execute(Action action) {
    switch (action) {
    case Action::Refer: actReferExecute(); break;
    case Action::Browse: Run([this] { return core_.actBrowseExecute(); }); break;
    case Action::ShowModel: actShowModelExecute(); break;
    case Action::Exit: ::PostMessageW(hwnd_, WM_CLOSE, 0, 0); break;
    }
}

// Read-only and disabled edit boxes and the check box send this message too, so they also get the
// button-face background. Only labels and lblAbout get a text colour. The returned brush is a
// system brush and is never deleted.
LRESULT TfrmMain::OnColour(HDC dc, HWND control) {
    int which = ::GetDlgCtrlID(control);
    bool label = false;
    for (const design::ControlDesign& c : design::kControls)
        label |= Labelled(c.kind) && id::LabelOf(c.control) == which;
    // The captions in the design's blue and maroon, unless the user runs a high-contrast scheme.
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    // If SystemParametersInfoW fails, the check counts as no high contrast.
    bool highContrast = ::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
                        (contrast.dwFlags & HCF_HIGHCONTRASTON);
    if (!highContrast && label) ::SetTextColor(dc, Colour(design::kLabelBlue));
    if (!highContrast && which == id::Of(Control::lblAbout)) ::SetTextColor(dc, Colour(design::kVersionMaroon));
    ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
}

// The menu key sends −1,−1. Items are enabled or greyed by the same Display().Enabled rule that
// OnCommand checks. The choice comes back as a WM_COMMAND to hwnd_.
void TfrmMain::OnContextMenu(POINT at) {
    if (at.x == -1 && at.y == -1) {  // from the keyboard: at the window's corner
        RECT r;
        ::GetWindowRect(hwnd_, &r);
        at = {r.left + 10, r.top + 10};
    }
    launcher::MainDisplay d = core_.Display();
    for (const design::ActionDesign& a : design::kActions)
        ::EnableMenuItem(PopupMenu1, id::CommandOf(a.action),
                         MF_BYCOMMAND | (d.Enabled(a.action) ? MF_ENABLED : MF_GRAYED));
    ::TrackPopupMenu(PopupMenu1, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr);
}

void TfrmMain::OnDrop(HDROP drop) {
    std::vector<launcher::DraggedItem> items;
    // A first index of 0xFFFFFFFF asks for the number of dropped files.
    UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The length query leaves out the terminator, so one extra character is allocated for it;
        // the resize to the copied count then drops it.
        std::wstring name(::DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        name.resize(::DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size())));
        items.push_back({U(name), true});
    }
    ::DragFinish(drop);
    // The drop handle is released before the core runs, and only an actual answer is shown.
    if (std::optional<launcher::Answer> answer = core_.Drop(items)) Answer(*answer);
}

// Layout is redone at the new DPI. Only the suggested position is taken; the size comes from the
// design.
void TfrmMain::OnDpiChanged(UINT dpi, const RECT* suggested) {
    dpi_ = dpi;
    Layout();
    SIZE outer = OuterSize(dpi_);
    ::SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The dialog manager (IsDialogMessage in the message loop) moves the focus by this message, which
// only a dialog's own window procedure answers: a label's Alt+letter sends it twice, to the label
// and on to the next control, its box.
void TfrmMain::OnNextControl(WPARAM w, LPARAM l) {
    // A nonzero LOWORD(l) means w is the target control. Otherwise w chooses the direction, with
    // nonzero meaning the previous tab stop.
    HWND to = LOWORD(l) ? reinterpret_cast<HWND>(w) : ::GetNextDlgTabItem(hwnd_, ::GetFocus(), w != 0);
    if (!to) return;
    ::SetFocus(to);
    // Like a dialog, an edit box reached by the keyboard gets all its text selected.
    if (::SendMessageW(to, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) ::SendMessageW(to, EM_SETSEL, 0, -1);
}

// As a dialog does, the control that had the focus gets it back when the window is active again (a
// plain window would take the focus itself, and the keys would reach no control).
void TfrmMain::OnActivate(WORD state) {
    HWND focus = ::GetFocus();
    if (state == WA_INACTIVE) {
        // Only one of this window's own children is remembered.
        if (focus && ::IsChild(hwnd_, focus)) focusWhenInactive_ = focus;
        return;
    }
    if (::IsIconic(hwnd_)) return;
    // The remembered control may have been destroyed or disabled since; the file box takes the
    // focus instead.
    bool keep = focusWhenInactive_ && ::IsWindow(focusWhenInactive_) && ::IsWindowEnabled(focusWhenInactive_);
    ::SetFocus(keep ? focusWhenInactive_ : Item(Control::edtFileName));
}

// When the gate refuses, the close is dropped here. A minimized window reports its restored
// rectangle, and at stays empty when neither query succeeds. The core saves, any failure is shown,
// and the window is destroyed either way.
void TfrmMain::OnClose() {
    if (!closeGate_.MayClose()) return;
    std::optional<launcher::Point> at;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    RECT r;
    if (::IsIconic(hwnd_) && ::GetWindowPlacement(hwnd_, &placement))
        at = launcher::Point{static_cast<int>(placement.rcNormalPosition.left),
                             static_cast<int>(placement.rcNormalPosition.top)};
    else if (::GetWindowRect(hwnd_, &r))
        at = launcher::Point{static_cast<int>(r.left), static_cast<int>(r.top)};
    if (std::optional<launcher::Notice> failed = core_.FormClose(at)) ShowNotice(hwnd_, *failed);
    ::DestroyWindow(hwnd_);
}

// refreshing_ stays set while the controls are written, so the EN_CHANGE and BN_CLICKED they raise
// are ignored by edtFileNameChange and cbxPDFClick. Each design control with an action is enabled
// by that action's state.
void TfrmMain::Refresh() {
    refreshing_ = true;
    launcher::MainDisplay d = core_.Display();
    ::SetWindowTextW(hwnd_, W(d.caption).c_str());
    SetTextIfOther(Item(Control::edtFileName), d.fileName);
    SetTextIfOther(Item(Control::edtApplication), d.application);
    SetTextIfOther(Item(Control::edtLicense), d.license);
    SetTextIfOther(Item(Control::edtCallsign), d.callsign);
    SetTextIfOther(Item(Control::lblAbout), d.versionLine);
    ::SendMessageW(Item(Control::cbxPDF), BM_SETCHECK, d.pdfBeside ? BST_CHECKED : BST_UNCHECKED, 0);
    ::EnableWindow(Item(Control::cbxPDF), d.pdfBoxEnabled);
    for (const design::ControlDesign& c : design::kControls)
        if (c.action) ::EnableWindow(Item(c.control), d.Enabled(*c.action));
    ::SendMessageW(Item(Control::edtFileName), EM_SETREADONLY, !d.fileBoxEditable, 0);
    refreshing_ = false;
}

void TfrmMain::Answer(const launcher::Answer& answer) {
    Refresh();
    if (answer.bringToFront) WinSystem::BringToFront(hwnd_);
    if (answer.notice) ShowNotice(hwnd_, *answer.notice);
    // Converted once the event that asked has returned (a drop: Explorer is not kept waiting).
    if (answer.convertAfterwards) ::PostMessageW(hwnd_, kConvertChosenFile, 0, 0);
}

// The focus is remembered when a run starts and restored after it if that control is enabled
// again; Refresh is what disables and re-enables the controls.
void TfrmMain::BusyChanged() {
    if (core_.Busy()) focusBeforeRun_ = ::GetFocus();
    Refresh();
    // Disabling the focused button left the focus nowhere; give it back.
    if (!core_.Busy() && focusBeforeRun_ && ::IsWindowEnabled(focusBeforeRun_)) ::SetFocus(focusBeforeRun_);
}

// The core gets the box's text, then Refresh writes back whatever the core made of it.
// SetTextIfOther leaves the box alone if nothing changed.
void TfrmMain::edtFileNameChange() {
    if (refreshing_) return;
    core_.edtFileNameChange(U(WindowText(Item(Control::edtFileName))));
    Refresh();
}

void TfrmMain::cbxPDFClick() {
    if (refreshing_) return;
    core_.cbxPDFClick(::SendMessageW(Item(Control::cbxPDF), BM_GETCHECK, 0, 0) == BST_CHECKED);
    Refresh();
}

// The gate stays held across the file dialog too, so a close asked for while the dialog is open
// goes through the gate. The lambda captures chosen by reference and runs within this scope.
void TfrmMain::actReferExecute() {
    launcher::CloseGate::Running running(closeGate_);
    if (std::optional<std::string> chosen = ChooseApplication(hwnd_, core_.ReferDialog()))
        Run([&] { return core_.ReferFile(*chosen); });
}

// The gate is held until Answer has shown the handler's result.
void TfrmMain::Run(const std::function<launcher::Answer()>& handler) {
    launcher::CloseGate::Running running(closeGate_);
    Answer(handler());
}

// A refusal shows its notice and opens no dialog. The dialog runs its own modal loop; its result
// is not used here.
void TfrmMain::actShowModelExecute() {
    launcher::CloseGate::Running running(closeGate_);
    launcher::ModelDialogStart start = core_.actShowModelExecute();
    if (start.refused) return ShowNotice(hwnd_, *start.refused);
    TfrmModel dialog(hwnd_, core_.Models(), start.license, core_.UiLanguage(), start.errorNotice, start.save);
    dialog.ShowModal();
}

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
namespace id = orvane_ids;

namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr int kClientWidth = 457, kClientHeight = 147;
constexpr UINT kConvertChosenFile = WM_APP + 1;  // after a drop or the start: convert FDFileName
constexpr UINT kReferFile = WM_APP + 2;          // the command line's file

constexpr COLORREF kLabelBlue = RGB(0, 0, 255);
constexpr COLORREF kVersionMaroon = RGB(0x80, 0, 0);

// The layout at 96 dots per inch.
struct Place {
    int control;
    DesignRect rect;
};
constexpr Place kPlaces[] = {
    {id::edtFileName, {72, 14, 300, 21}}, {id::cbxPDF, {72, 120, 145, 17}},     {id::btnFind, {378, 8, 71, 33}},
    {id::btnBrowse, {378, 51, 71, 33}},   {id::btnModel, {378, 90, 71, 33}},    {id::edtApplication, {72, 41, 217, 21}},
    {id::edtLicense, {72, 68, 217, 21}},  {id::edtCallsign, {72, 95, 217, 21}}, {id::lblAbout, {222, 129, 227, 13}},
};
struct LabelFor {
    int label, edit;
};
constexpr LabelFor kLabels[] = {{id::lblFileName, id::edtFileName},
                                {id::lblApplication, id::edtApplication},
                                {id::lblLicense, id::edtLicense},
                                {id::lblCallsign, id::edtCallsign}};

HWND Child(HWND parent, const wchar_t* kind, const std::wstring& text, DWORD style, int control, DWORD exStyle = 0) {
    return ::CreateWindowExW(exStyle, kind, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(control)), ::GetModuleHandleW(nullptr),
                             nullptr);
}

void SetTextIfOther(HWND control, const std::string& text) {
    std::wstring wide = W(text);
    if (WindowText(control) != wide) ::SetWindowTextW(control, wide.c_str());
}

std::wstring MenuText(TextId text, launcher::Language language, const wchar_t* key) {
    return W(launcher::Tr(text, language)) + L"\t" + key;
}

}  // namespace

class TfrmMain::Handler {
public:
    explicit Handler(TfrmMain* f) : f_(f) { f_->closeGate_.Enter(); }
    ~Handler() {
        if (f_->closeGate_.Leave()) ::PostMessageW(f_->hwnd_, WM_CLOSE, 0, 0);
    }
    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;

private:
    TfrmMain* f_;
};

TfrmMain::TfrmMain(WinSystem& system, launcher::Language language) : system_(system), core_(system, language) {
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
    system_.SetOwner(hwnd_);
    BuildWindow();
    core_.OnBusyChange([this] { BusyChanged(); });
    FormCreate();
}

TfrmMain::~TfrmMain() {
    if (hwnd_) ::DestroyWindow(hwnd_);
    if (font_) ::DeleteObject(font_);
    if (accelerators_) ::DestroyAcceleratorTable(accelerators_);
    if (PopupMenu1) ::DestroyMenu(PopupMenu1);
}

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
    case DM_GETDEFID: return MAKELRESULT(id::btnFind, DC_HASDEFID);  // Enter presses Refer
    case kConvertChosenFile: ConvertChosenFile(); return 0;
    case kReferFile: ReferFile(pendingFile_); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_DESTROY: ::PostQuitMessage(0); return 0;
    }
    return ::DefWindowProcW(hwnd_, msg, w, l);
}

void TfrmMain::BuildWindow() {
    launcher::Language language = core_.UiLanguage();
    auto tr = [language](TextId t) { return W(launcher::Tr(t, language)); };
    // Created in the tab order; each label just before its box, so that its Alt+letter reaches it.
    constexpr DWORD kBox = WS_TABSTOP | ES_AUTOHSCROLL;
    lblFileName = Child(hwnd_, L"STATIC", tr(TextId::FileNameLabel), SS_LEFT, id::lblFileName);
    edtFileName = Child(hwnd_, L"EDIT", L"", kBox, id::edtFileName, WS_EX_CLIENTEDGE);
    cbxPDF = Child(hwnd_, L"BUTTON", tr(TextId::OutputPdf), WS_TABSTOP | BS_AUTOCHECKBOX, id::cbxPDF);
    ::SendMessageW(cbxPDF, BM_SETCHECK, BST_CHECKED, 0);
    btnFind = Child(hwnd_, L"BUTTON", tr(TextId::Refer), WS_TABSTOP | BS_DEFPUSHBUTTON, id::btnFind);
    btnBrowse = Child(hwnd_, L"BUTTON", tr(TextId::Browse), WS_TABSTOP | BS_PUSHBUTTON, id::btnBrowse);
    btnModel = Child(hwnd_, L"BUTTON", tr(TextId::ShowModelButton), WS_TABSTOP | BS_PUSHBUTTON, id::btnModel);
    lblApplication = Child(hwnd_, L"STATIC", tr(TextId::ApplicationLabel), SS_LEFT, id::lblApplication);
    edtApplication = Child(hwnd_, L"EDIT", L"", kBox | ES_READONLY, id::edtApplication, WS_EX_CLIENTEDGE);
    lblLicense = Child(hwnd_, L"STATIC", tr(TextId::LicenseLabel), SS_LEFT, id::lblLicense);
    edtLicense = Child(hwnd_, L"EDIT", L"", kBox | ES_READONLY, id::edtLicense, WS_EX_CLIENTEDGE);
    lblCallsign = Child(hwnd_, L"STATIC", tr(TextId::CallsignLabel), SS_LEFT, id::lblCallsign);
    edtCallsign = Child(hwnd_, L"EDIT", L"", kBox | ES_READONLY, id::edtCallsign, WS_EX_CLIENTEDGE);
    lblAbout = Child(hwnd_, L"STATIC", L"", SS_RIGHT | SS_NOPREFIX, id::lblAbout);
    // File paths and call signs are ASCII: no input method on the boxes.
    for (HWND box : {edtFileName, edtApplication, edtLicense, edtCallsign}) ::ImmAssociateContextEx(box, nullptr, 0);

    ACCEL keys[] = {{FCONTROL | FVIRTKEY, 'R', id::btnFind},
                    {FCONTROL | FVIRTKEY, 'O', id::btnBrowse},
                    {FCONTROL | FVIRTKEY, 'S', id::btnModel},
                    {FCONTROL | FVIRTKEY, 'X', id::mnuExit}};
    accelerators_ = ::CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));

    PopupMenu1 = ::CreatePopupMenu();
    ::AppendMenuW(PopupMenu1, MF_STRING, id::mnuExit, MenuText(TextId::Exit, language, L"Ctrl+X").c_str());
    ::AppendMenuW(PopupMenu1, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(PopupMenu1, MF_STRING, id::btnFind, MenuText(TextId::Refer, language, L"Ctrl+R").c_str());
    ::AppendMenuW(PopupMenu1, MF_STRING, id::btnBrowse, MenuText(TextId::Browse, language, L"Ctrl+O").c_str());
    ::AppendMenuW(PopupMenu1, MF_STRING, id::btnModel, MenuText(TextId::ShowModelAction, language, L"Ctrl+S").c_str());

    ::DragAcceptFiles(hwnd_, TRUE);
    dpi_ = ::GetDpiForWindow(hwnd_);
    Layout();
}

void TfrmMain::Layout() {
    if (font_) ::DeleteObject(font_);
    font_ = CreateMessageFont(dpi_);
    for (HWND c = ::GetWindow(hwnd_, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        ::SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    for (const Place& p : kPlaces) PlaceScaled(::GetDlgItem(hwnd_, p.control), p.rect, dpi_);
    // The system's font may be wider than the design's (a Japanese face, large scaling): the boxes
    // and the check box then give up what their labels need on the left, and the window keeps its
    // size.
    int widest = 0;
    for (const LabelFor& l : kLabels)
        widest = std::max(widest, LabelWidth(hwnd_, font_, WindowText(::GetDlgItem(hwnd_, l.label))) + 1);
    int overflow = std::max(0, widest + Scaled(3 + 2, dpi_) - Scaled(72, dpi_));
    for (int control : {id::edtFileName, id::edtApplication, id::edtLicense, id::edtCallsign, id::cbxPDF}) {
        HWND c = ::GetDlgItem(hwnd_, control);
        RECT r;
        ::GetWindowRect(c, &r);
        ::MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&r), 2);
        ::SetWindowPos(c, nullptr, r.left + overflow, r.top, r.right - r.left - (control == id::cbxPDF ? 0 : overflow),
                       r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Each label stands to the left of its box, its right edge 3 pixels before it.
    for (const LabelFor& l : kLabels) {
        HWND label = ::GetDlgItem(hwnd_, l.label);
        RECT box;
        ::GetWindowRect(::GetDlgItem(hwnd_, l.edit), &box);
        ::MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&box), 2);
        int width = LabelWidth(hwnd_, font_, WindowText(label)) + 1;
        TEXTMETRICW metrics;
        HDC dc = ::GetDC(hwnd_);
        HGDIOBJ old = ::SelectObject(dc, font_);
        ::GetTextMetricsW(dc, &metrics);
        ::SelectObject(dc, old);
        ::ReleaseDC(hwnd_, dc);
        int height = metrics.tmHeight;
        ::SetWindowPos(label, nullptr, box.left - Scaled(3, dpi_) - width, (box.top + box.bottom - height) / 2, width,
                       height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::InvalidateRect(hwnd_, nullptr, TRUE);
}

void TfrmMain::FormCreate() {
    // The rule is about the window as the user sees it, frame and title bar included.
    SIZE outer = OuterSizeFor(kClientWidth, kClientHeight, kStyle, 0, dpi_);
    launcher::StartUp start = core_.FormCreate({outer.cx, outer.cy});
    ::SetWindowPos(hwnd_, nullptr, start.position.x, start.position.y, outer.cx, outer.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    Refresh();
    if (start.notice) ShowNotice(hwnd_, *start.notice);
}

void TfrmMain::Show(int showCommand, const std::string& fileToConvert) {
    ::ShowWindow(hwnd_, showCommand);
    ::UpdateWindow(hwnd_);
    ::SetFocus(edtFileName);
    if (!fileToConvert.empty()) {
        pendingFile_ = fileToConvert;
        ::PostMessageW(hwnd_, kReferFile, 0, 0);
    }
}

bool TfrmMain::PreTranslate(MSG& msg) {
    if (msg.hwnd != hwnd_ && !::IsChild(hwnd_, msg.hwnd)) return false;
    // Ctrl+X in a box cuts its text; elsewhere it is Exit.
    bool cutInBox = msg.message == WM_KEYDOWN && msg.wParam == 'X' && (::GetKeyState(VK_CONTROL) & 0x8000) &&
                    msg.hwnd == edtFileName;
    if (!cutInBox && ::TranslateAcceleratorW(hwnd_, accelerators_, &msg)) return true;
    return ::IsDialogMessageW(hwnd_, &msg) != FALSE;
}

void TfrmMain::OnCommand(int control, int code) {
    launcher::MainDisplay d = core_.Display();
    switch (control) {
    case IDOK:
    case id::btnFind:
        if (d.referEnabled) actReferExecute();
        break;
    case id::btnBrowse:
        if (d.browseEnabled) actBrowseExecute();
        break;
    case id::btnModel:
        if (d.showModelEnabled) actShowModelExecute();
        break;
    case id::mnuExit:
        if (d.referEnabled) ::PostMessageW(hwnd_, WM_CLOSE, 0, 0);
        break;
    case id::edtFileName:
        if (code == EN_CHANGE) edtFileNameChange();
        break;
    case id::cbxPDF:
        if (code == BN_CLICKED) cbxPDFClick();
        break;
    }
}

LRESULT TfrmMain::OnColour(HDC dc, HWND control) {
    int which = ::GetDlgCtrlID(control);
    bool label =
        which == id::lblFileName || which == id::lblApplication || which == id::lblLicense || which == id::lblCallsign;
    // The captions in the design's blue and maroon, unless the user runs a high-contrast scheme.
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    bool highContrast = ::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
                        (contrast.dwFlags & HCF_HIGHCONTRASTON);
    if (!highContrast && label) ::SetTextColor(dc, kLabelBlue);
    if (!highContrast && which == id::lblAbout) ::SetTextColor(dc, kVersionMaroon);
    ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
}

void TfrmMain::OnContextMenu(POINT at) {
    if (at.x == -1 && at.y == -1) {  // from the keyboard: at the window's corner
        RECT r;
        ::GetWindowRect(hwnd_, &r);
        at = {r.left + 10, r.top + 10};
    }
    launcher::MainDisplay d = core_.Display();
    auto state = [](bool on) { return static_cast<UINT>(MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
    ::EnableMenuItem(PopupMenu1, id::mnuExit, state(d.referEnabled));
    ::EnableMenuItem(PopupMenu1, id::btnFind, state(d.referEnabled));
    ::EnableMenuItem(PopupMenu1, id::btnBrowse, state(d.browseEnabled));
    ::EnableMenuItem(PopupMenu1, id::btnModel, state(d.showModelEnabled));
    ::TrackPopupMenu(PopupMenu1, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr);
}

void TfrmMain::OnDrop(HDROP drop) {
    std::vector<launcher::DraggedItem> items;
    UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::wstring name(::DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        name.resize(::DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size())));
        items.push_back({U(name), true});
    }
    ::DragFinish(drop);
    std::optional<std::string> path = core_.DropTarget(items);
    if (!path) return;
    core_.SetDFileName(*path);
    Refresh();
    // Converted once the drop has ended, so that Explorer is not kept waiting.
    ::PostMessageW(hwnd_, kConvertChosenFile, 0, 0);
}

void TfrmMain::OnDpiChanged(UINT dpi, const RECT* suggested) {
    dpi_ = dpi;
    Layout();
    SIZE outer = OuterSizeFor(kClientWidth, kClientHeight, kStyle, 0, dpi_);
    ::SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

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

void TfrmMain::Refresh() {
    refreshing_ = true;
    launcher::MainDisplay d = core_.Display();
    ::SetWindowTextW(hwnd_, W(d.caption).c_str());
    SetTextIfOther(edtFileName, d.fileName);
    SetTextIfOther(edtApplication, d.application);
    SetTextIfOther(edtLicense, d.license);
    SetTextIfOther(edtCallsign, d.callsign);
    SetTextIfOther(lblAbout, d.versionLine);
    ::SendMessageW(cbxPDF, BM_SETCHECK, d.pdfBeside ? BST_CHECKED : BST_UNCHECKED, 0);
    ::EnableWindow(btnFind, d.referEnabled);
    ::EnableWindow(btnBrowse, d.browseEnabled);
    ::EnableWindow(btnModel, d.showModelEnabled);
    ::SendMessageW(edtFileName, EM_SETREADONLY, !d.fileBoxEditable, 0);
    ::EnableWindow(cbxPDF, d.pdfBoxEnabled);
    refreshing_ = false;
}

void TfrmMain::Answer(const launcher::Answer& answer) {
    Refresh();
    if (answer.bringToFront) WinSystem::BringToFront(hwnd_);
    if (answer.notice) ShowNotice(hwnd_, *answer.notice);
}

void TfrmMain::BusyChanged() {
    if (core_.Busy()) focusBeforeRun_ = ::GetFocus();
    Refresh();
    // Disabling the focused button left the focus nowhere; give it back.
    if (!core_.Busy() && focusBeforeRun_ && ::IsWindowEnabled(focusBeforeRun_)) ::SetFocus(focusBeforeRun_);
}

void TfrmMain::edtFileNameChange() {
    if (refreshing_) return;
    core_.edtFileNameChange(U(WindowText(edtFileName)));
    Refresh();
}

void TfrmMain::cbxPDFClick() {
    if (refreshing_) return;
    core_.cbxPDFClick(::SendMessageW(cbxPDF, BM_GETCHECK, 0, 0) == BST_CHECKED);
    Refresh();
}

void TfrmMain::actReferExecute() {
    Handler running(this);
    std::optional<std::string> chosen = ChooseApplication(hwnd_, core_.ReferDialog(), core_.UiLanguage());
    if (chosen) ReferFile(*chosen);
}

void TfrmMain::ReferFile(const std::string& path) {
    Handler running(this);
    Answer(core_.ReferFile(path));
}

void TfrmMain::ConvertChosenFile() {
    Handler running(this);
    Answer(core_.ConvertChosenFile());
}

void TfrmMain::actBrowseExecute() {
    Handler running(this);
    Answer(core_.actBrowseExecute());
}

void TfrmMain::actShowModelExecute() {
    Handler running(this);
    if (std::optional<launcher::Notice> failed = core_.LoadModelTable()) {
        ShowNotice(hwnd_, *failed);
        return;
    }
    std::string license = core_.DLicense();
    TfrmModel dialog(
        hwnd_, core_.Models(), license, core_.UiLanguage(),
        [this](std::string_view text) { return core_.ErrorNotice(text); },
        [this, license] { return core_.SaveModelTable(license); });
    dialog.ShowModal();
}

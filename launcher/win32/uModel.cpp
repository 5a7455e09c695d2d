/*
 * Edits the session's ModelTable in a dialog: a list view (DBGrid1) whose first column marks the
 * current row, navigator buttons, Ok, Cancel and a read-only licence box. Each navigator click,
 * grid key, click, typed character and cell-editor key or focus loss becomes a call on session_.
 * Every ModelDisplay that comes back goes through Show, which brings the rows, the row mark, the
 * navigator, the cell editor, notices and questions in line with it. Rows are refilled only when
 * the display's revision differs from shownRevision_. The cell editor is an EDIT child of the list
 * placed over the cell; GridProc and EditorProc subclass the two. ShowModal runs its own loop
 * until done_ is set.
 */
#include "uModel.h"

#include <windowsx.h>

#include <algorithm>
#include <optional>

#include "control_ids.h"
#include "dpi_layout.h"
#include "messages.h"
#include "model_dialog_design.h"

using launcher::ModelTable;
using launcher::TextId;
namespace id = orvane_ids;
namespace design = launcher::model_dialog;

namespace {

// No title-bar buttons: only Ok and Cancel end the dialog.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN;
// Posted when the cell editor has lost the focus.
constexpr UINT kEditorLeft = WM_APP + 10;
// One subclass id serves both the grid's GridProc and the editor's EditorProc; each subclass is
// keyed by its procedure together with this id.
constexpr UINT_PTR kSubclass = 1;
// The list's first column marks the current row; the fields follow. Pixels at 96 dots per inch.
constexpr int kIndicator = 0;
// Both widths are scaled to dpi_ when used, so 20 becomes 40 at 192 DPI.
constexpr int kIndicatorWidth = 20, kCellPadding = 8;

// Controls start at 0,0 with no size, and Layout places them; the id travels in the HMENU
// parameter.
HWND Child(HWND parent, const wchar_t* kind, const std::wstring& text, DWORD style, int control, DWORD exStyle = 0) {
    return ::CreateWindowExW(exStyle, kind, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(control)), ::GetModuleHandleW(nullptr),
                             nullptr);
}

// Field c is list column c + 1 because column 0 is the indicator, so field 0 is column 1;
// OnGridClick subtracts 1 to go back.
int ListColumn(int field) { return field + 1; }

DesignRect FromDesign(design::Rect r) { return {r.left, r.top, r.width, r.height}; }

// GetKeyState gives the key's state when the current message was queued, and its high bit means
// the key is down.
bool KeyDown(int key) { return ::GetKeyState(key) & 0x8000; }

// The navigator button a key of the grid presses, if any.
std::optional<launcher::NavButton> GridKeyButton(WPARAM key) {
    for (const design::GridKey& k : design::kGridKeys) {
        // An entry that does not name Insert is matched against Delete.
        WPARAM code = k.key == design::GridKeyCode::Insert ? VK_INSERT : VK_DELETE;
        // Ctrl must match the entry exactly, and with Shift or Alt down no button applies; an
        // entry with ctrl false therefore does not match Ctrl+Insert.
        if (key == code && k.ctrl == KeyDown(VK_CONTROL) && !KeyDown(VK_SHIFT) && !KeyDown(VK_MENU)) return k.button;
    }
    return std::nullopt;
}

}  // namespace

// The order matters: the window must exist as parent and the font must exist before the controls,
// the tooltips attach to the navigator buttons, and the columns are measured with the font.
// PlaceOnDesktop sizes and lays out the window, and the first Show fills the rows and marks the
// current row.
TfrmModel::TfrmModel(HWND owner, ModelTable& table, const std::string& license, launcher::Language language,
                     ErrorBox errorBox, Save save)
    : session_(table, language, std::move(errorBox), std::move(save)),
      license_(license),
      language_(language),
      owner_(owner) {
    CreateDialogWindow();
    CreateControls();
    CreateToolTips();
    CreateColumns();
    PlaceOnDesktop();
    Show(session_.Display());  // on the first row
}

// The window is destroyed before the font its controls use is deleted.
TfrmModel::~TfrmModel() {
    if (hwnd_) ::DestroyWindow(hwnd_);
    if (tips_) ::DestroyWindow(tips_);
    if (font_) ::DeleteObject(font_);
}

// this comes from lpCreateParams at WM_NCCREATE. Earlier messages have no pointer yet and go to
// DefWindowProcW.
LRESULT CALLBACK TfrmModel::WindowProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<TfrmModel*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        self->hwnd_ = hwnd;
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TfrmModel*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self ? self->OnMessage(msg, w, l) : ::DefWindowProcW(hwnd, msg, w, l);
}

LRESULT TfrmModel::OnMessage(UINT msg, WPARAM w, LPARAM l) {
    switch (msg) {
    case WM_COMMAND: OnCommand(LOWORD(w)); return 0;
    // WM_SIZE also arrives during CreateWindowExW, before any control exists; Layout returns at
    // once while DBGrid1 is null.
    case WM_SIZE: Layout(); return 0;
    case WM_PAINT: OnPaint(); return 0;
    case WM_CTLCOLORSTATIC: {
        auto dc = reinterpret_cast<HDC>(w);
        // Only the licence label gets the blue text colour. The read-only licence box sends this
        // message too and gets the button-face background.
        if (reinterpret_cast<HWND>(l) == lblLicense)
            ::SetTextColor(dc, RGB(design::kLabelBlue.red, design::kLabelBlue.green, design::kLabelBlue.blue));
        ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_GETMINMAXINFO: {
        auto* limits = reinterpret_cast<MINMAXINFO*>(l);
        // The smallest size allowed is a client area 200 wide and as tall as both panels plus 40
        // for the grid, at dpi_, with the frame added by OuterSizeFor.
        SIZE least =
            OuterSizeFor(200, design::kPanel1Height + design::kPanel2Height + 40, kStyle, WS_EX_DLGMODALFRAME, dpi_);
        limits->ptMinTrackSize = {least.cx, least.cy};
        return 0;
    }
    case WM_DPICHANGED: OnDpiChanged(HIWORD(w), reinterpret_cast<const RECT*>(l)); return 0;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(l);
        // Only LVN_ITEMCHANGED from the grid is acted on; every WM_NOTIFY returns 0.
        if (header->hwndFrom == DBGrid1 && header->code == LVN_ITEMCHANGED)
            OnGridChange(*reinterpret_cast<NMLISTVIEW*>(l));
        return 0;
    }
    case kEditorLeft: OnEditorLeft(); return 0;
    case WM_CLOSE: return 0;  // only Ok and Cancel end the dialog
    }
    return ::DefWindowProcW(hwnd_, msg, w, l);
}

// The window has no icon. owner_ as owner keeps the dialog above the main window, and the caption
// is taken from the translated table caption.
void TfrmModel::CreateDialogWindow() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = id::kModelClass;
    ::RegisterClassExW(&wc);
    ::CreateWindowExW(WS_EX_DLGMODALFRAME, id::kModelClass,
                      W(launcher::Tr(TextId::ModelTableCaption, language_)).c_str(), kStyle, 0, 0, 100, 100, owner_,
                      nullptr, wc.hInstance, this);
    // The DPI of the monitor the window was created on; the font is created at it.
    dpi_ = ::GetDpiForWindow(hwnd_);
    font_ = CreateMessageFont(dpi_);
}

void TfrmModel::CreateControls() {
    auto tr = [this](TextId t) { return W(launcher::Tr(t, language_)); };
    // Created in the tab order: the grid, the navigator, Ok, Cancel, the licence box.
    DBGrid1 =
        Child(hwnd_, WC_LISTVIEWW, L"", WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
              id::DBGrid1, WS_EX_CLIENTEDGE);
    ::SendMessageW(DBGrid1, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                   LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
    ::SetWindowSubclass(DBGrid1, GridProc, kSubclass, reinterpret_cast<DWORD_PTR>(this));
    // Button b gets id DBNavigatorFirst + b, and OnCommand subtracts DBNavigatorFirst to get
    // NavButton(b) back.
    for (int b = 0; b < kNavCount; ++b)
        nav_[b] = Child(hwnd_, L"BUTTON", W(design::kNavigatorButtons[b].glyph), WS_TABSTOP | BS_PUSHBUTTON,
                        id::DBNavigatorFirst + b);
    btnOk = Child(hwnd_, L"BUTTON", tr(TextId::Ok), WS_TABSTOP | BS_PUSHBUTTON, id::btnOk);
    Button1 = Child(hwnd_, L"BUTTON", tr(TextId::Cancel), WS_TABSTOP | BS_PUSHBUTTON, id::Button1);
    // SS_NOPREFIX shows an ampersand in the label as it is.
    lblLicense = Child(hwnd_, L"STATIC", tr(TextId::LicenseLabel), SS_LEFT | SS_NOPREFIX, id::lblModelLicense);
    edtLicense =
        Child(hwnd_, L"EDIT", W(license_), WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL, id::mdlLicense, WS_EX_CLIENTEDGE);
    ::ImmAssociateContextEx(edtLicense, nullptr, 0);
    // Every child, the grid included, is given font_.
    for (HWND c = ::GetWindow(hwnd_, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        ::SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

// TTF_IDISHWND makes uId the button's own handle, and TTF_SUBCLASS lets the tooltip watch that
// button's mouse messages itself. The tooltip keeps its own copy of the text, so hint may end with
// each pass of the loop.
void TfrmModel::CreateToolTips() {
    tips_ = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, hwnd_, nullptr,
                              ::GetModuleHandleW(nullptr), nullptr);
    for (int b = 0; b < kNavCount; ++b) {
        std::wstring hint = W(launcher::Tr(design::kNavigatorButtons[b].hint, language_));
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = hwnd_;
        tool.uId = reinterpret_cast<UINT_PTR>(nav_[b]);
        tool.lpszText = hint.data();
        ::SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void TfrmModel::CreateColumns() {
    // The current-row mark, then the fields with their display widths in characters of the font.
    HDC dc = ::GetDC(hwnd_);
    HGDIOBJ old = ::SelectObject(dc, font_);
    // Widths are measured with font_ selected, which is already sized for dpi_, so these advances
    // need no further scaling.
    auto advance = [dc](const char* sample) {
        std::wstring text = W(sample);
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    };
    const LONG digit = advance(design::kDigitSample), fullWidth = advance(design::kFullWidthSample);
    ::SelectObject(dc, old);
    ::ReleaseDC(hwnd_, dc);
    // The indicator column has no title and is inserted at index kIndicator, ahead of the fields.
    LVCOLUMNW mark{};
    mark.mask = LVCF_WIDTH | LVCF_FMT;
    mark.cx = Scaled(kIndicatorWidth, dpi_);
    ::SendMessageW(DBGrid1, LVM_INSERTCOLUMNW, kIndicator, reinterpret_cast<LPARAM>(&mark));
    for (int c = 0; c < ModelTable::ColumnCount; ++c) {
        const design::GridColumn& field = design::kColumns[c];
        std::wstring title = W(launcher::Tr(field.title, language_));
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        col.fmt = field.align == design::Align::Centre ? LVCFMT_CENTER : LVCFMT_LEFT;
        // Example: with a sample measuring 7 pixels and a padding of 8, a field width of 6 gives 6
        // × 7 + 8 = 50 pixels.
        col.cx = field.width * (field.measure == design::Measure::FullWidth ? fullWidth : digit) +
                 Scaled(kCellPadding, dpi_);
        col.pszText = title.data();
        ::SendMessageW(DBGrid1, LVM_INSERTCOLUMNW, ListColumn(c), reinterpret_cast<LPARAM>(&col));
    }
}

// Centres the dialog on the work area that SPI_GETWORKAREA reports, then lays it out at that size.
void TfrmModel::PlaceOnDesktop() {
    // Centred on the desktop at its design size.
    SIZE outer = OuterSizeFor(design::kClientWidth, design::kClientHeight, kStyle, WS_EX_DLGMODALFRAME, dpi_);
    RECT work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    ::SetWindowPos(hwnd_, nullptr, work.left + (work.right - work.left - outer.cx) / 2,
                   work.top + (work.bottom - work.top - outer.cy) / 2, outer.cx, outer.cy, SWP_NOZORDER);
    Layout();
}

void TfrmModel::Layout() {
    if (!DBGrid1) return;
    RECT client;
    ::GetClientRect(hwnd_, &client);
    int top = Scaled(design::kPanel1Height, dpi_), bottomPanel = Scaled(design::kPanel2Height, dpi_);
    ::SetWindowPos(DBGrid1, nullptr, 0, top, client.right, std::max(0L, client.bottom - top - bottomPanel),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceScaled(btnOk, FromDesign(design::kOkButton), dpi_);
    PlaceScaled(Button1, FromDesign(design::kCancelButton), dpi_);
    // The label ends just left of the box; a label wider than the design's margin (a Japanese
    // system font) moves the box right rather than losing its first characters off the edge.
    const design::Rect box = design::kLicenseBox;
    int width = LabelWidth(hwnd_, font_, WindowText(lblLicense)) + 1;
    // Example in scaled pixels: if the label would end at 60 and is 70 wide, it would start at
    // −10, so shift = 8 − (−10) = 18. The box and label then move right by 18 and the label starts
    // at 8; a label that fits gives a shift of 0.
    int shift = std::max(0, Scaled(8, dpi_) - (Scaled(box.left - design::kLabelGap, dpi_) - width));
    ::SetWindowPos(edtLicense, nullptr, Scaled(box.left, dpi_) + shift, Scaled(box.top, dpi_), Scaled(box.width, dpi_),
                   Scaled(box.height, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(lblLicense, nullptr, Scaled(box.left - design::kLabelGap, dpi_) - width + shift,
                   Scaled(box.top + 3, dpi_), width, Scaled(15, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
    // The navigator sits inside the bottom panel, its buttons side by side, each kNavButtonWidth
    // wide, starting at kNavigator.left.
    int navTop = client.bottom - bottomPanel + Scaled(design::kNavigator.top, dpi_);
    for (int b = 0; b < kNavCount; ++b)
        ::SetWindowPos(nav_[b], nullptr, Scaled(design::kNavigator.left + b * design::kNavButtonWidth, dpi_), navTop,
                       Scaled(design::kNavButtonWidth, dpi_), Scaled(design::kNavigator.height, dpi_),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(hwnd_, nullptr, TRUE);
}

// The panel rectangles use the same heights as Layout, so the edges frame the strip above and
// below the grid.
void TfrmModel::OnPaint() {
    // The two panels' raised edges.
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(hwnd_, &ps);
    RECT client;
    ::GetClientRect(hwnd_, &client);
    RECT top{0, 0, client.right, Scaled(design::kPanel1Height, dpi_)};
    RECT bottom{0, client.bottom - Scaled(design::kPanel2Height, dpi_), client.right, client.bottom};
    ::DrawEdge(dc, &top, BDR_RAISEDINNER, BF_RECT);
    ::DrawEdge(dc, &bottom, BDR_RAISEDINNER, BF_RECT);
    ::EndPaint(hwnd_, &ps);
}

// A new font goes to every child, and the suggested rectangle is taken whole; the resulting
// WM_SIZE runs Layout at the new dpi_.
void TfrmModel::OnDpiChanged(UINT dpi, const RECT* suggested) {
    dpi_ = dpi;
    if (font_) ::DeleteObject(font_);
    font_ = CreateMessageFont(dpi_);
    for (HWND c = ::GetWindow(hwnd_, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        ::SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    ::SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER);
}

// The disabled owner gets no input while the dialog is up. IsDialogMessageW turns Esc into
// IDCANCEL and moves the focus with Tab. GetMessageW returns 0 for WM_QUIT, which is posted again
// so the main loop also ends, and returns −1 on failure. The owner is enabled again before this
// window is hidden, so activation can return to it.
bool TfrmModel::ShowModal() {
    ::EnableWindow(owner_, FALSE);
    ::ShowWindow(hwnd_, SW_SHOW);
    ::SetFocus(DBGrid1);
    MSG msg;
    while (!done_) {
        BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));  // for the main loop
            break;
        }
        if (got < 0) break;
        if (!::IsDialogMessageW(hwnd_, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    ::EnableWindow(owner_, TRUE);
    ::ShowWindow(hwnd_, SW_HIDE);
    ::SetActiveWindow(owner_);
    return accepted_;
}

void TfrmModel::OnCommand(int control) {
    // Ids in the navigator's consecutive range map back to NavButton by their offset from
    // DBNavigatorFirst.
    if (control >= id::DBNavigatorFirst && control < id::DBNavigatorFirst + kNavCount) {
        Show(session_.DBNavigator1Click(NavButton(control - id::DBNavigatorFirst)));
        return;
    }
    switch (control) {
    case id::btnOk: Show(session_.btnOkClick()); break;
    case IDCANCEL:  // Esc
    // Cancel and Esc end the loop without calling the session, and accepted_ stays false. Ok ends
    // it only when its display comes back with accepted set.
    case id::Button1: done_ = true; break;
    }
}

void TfrmModel::OnGridChange(const NMLISTVIEW& change) {
    // The user moved the list's focus to another row (a click, the arrow keys).
    if (!reloading_ && (change.uNewState & LVIS_FOCUSED) && !(change.uOldState & LVIS_FOCUSED) &&
        change.iItem != currentRow_)
        Show(session_.SelectCell(change.iItem, column_));
}

void TfrmModel::OnEditorLeft() {
    // Moving to another control stores the cell, as leaving a grid's cell does. Another window
    // taking the focus (a message box, another program) leaves the edit open.
    if (editor_ && ::GetFocus() != editor_ && ::IsChild(hwnd_, ::GetFocus())) Show(session_.LeaveCell());
}

LRESULT CALLBACK TfrmModel::GridProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR data) {
    // data is the this given to SetWindowSubclass.
    auto* self = reinterpret_cast<TfrmModel*>(data);
    switch (msg) {
    case WM_KEYDOWN:
        if (self->OnGridKey(w)) return 0;
        break;
    case WM_CHAR:
        // Typing into a cell starts editing it with that character, as in a grid.
        if (w >= 0x20 && !KeyDown(VK_CONTROL) && self->currentRow_ >= 0) {
            self->Show(self->session_.OpenCell(self->currentRow_, self->column_));
            if (self->editor_) ::SendMessageW(self->editor_, WM_CHAR, w, l);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (self->OnGridClick(msg, w, l)) return 0;
        break;
    // The editor's parent is the list, so its EN_CHANGE reaches this subclass rather than the
    // dialog; each change is passed to the session.
    case WM_COMMAND:
        // The cell editor is the list's child: its changes come here.
        if (HIWORD(w) == EN_CHANGE && reinterpret_cast<HWND>(l) == self->editor_)
            self->session_.EditText(U(WindowText(self->editor_)));
        break;
    // WM_NCDESTROY is the list's last message, and the subclass is removed here.
    case WM_NCDESTROY: ::RemoveWindowSubclass(hwnd, GridProc, kSubclass); break;
    }
    return ::DefSubclassProc(hwnd, msg, w, l);
}

bool TfrmModel::OnGridKey(WPARAM key) {
    switch (key) {
    // column_ ± 1 is passed to the session as it is, so what happens at either end of the row is
    // the session's decision. Up and Down are left to the list, and its focus change arrives
    // through LVN_ITEMCHANGED.
    case VK_LEFT: Show(session_.SelectCell(currentRow_, column_ - 1)); return true;
    case VK_RIGHT: Show(session_.SelectCell(currentRow_, column_ + 1)); return true;
    case VK_F2: Show(session_.OpenCell(currentRow_, column_)); return true;
    }
    if (std::optional<NavButton> button = GridKeyButton(key)) {
        Show(session_.DBNavigator1Click(*button));
        return true;
    }
    return false;
}

// A click chooses the cell under the mouse; a double click edits it. A move the session refuses
// (the open cell holds no unit number) swallows the click, so the list's row stays too.
bool TfrmModel::OnGridClick(UINT msg, WPARAM w, LPARAM at) {
    // Mouse coordinates are already in the list's client coordinates, which LVM_SUBITEMHITTEST
    // expects.
    LVHITTESTINFO hit{};
    hit.pt = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    ::SendMessageW(DBGrid1, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    // Clicks below the last row are left to the list.
    if (hit.iItem < 0) return false;
    // A click on the indicator column keeps the current column.
    int column = hit.iSubItem > kIndicator ? hit.iSubItem - 1 : column_;
    launcher::ModelDisplay d = session_.SelectCell(hit.iItem, column);
    Show(d);
    if (d.notice) return true;
    // The list processes the double click first, so its own handling is finished before OpenCell
    // puts the editor and the focus on the cell.
    if (msg == WM_LBUTTONDBLCLK) {
        ::DefSubclassProc(DBGrid1, msg, w, at);
        Show(session_.OpenCell(hit.iItem, column));
        return true;
    }
    // A single click then reaches the list, which moves its focus. OnGridChange ignores that,
    // because currentRow_ already names the row.
    return false;
}

LRESULT CALLBACK TfrmModel::EditorProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<TfrmModel*>(data);
    switch (msg) {
    // DLGC_WANTALLKEYS keeps IsDialogMessageW from taking Enter, Tab and Esc, so they reach
    // WM_KEYDOWN and OnEditorKey.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | ::DefSubclassProc(hwnd, msg, w, l);
    case WM_KEYDOWN:
        if (self->OnEditorKey(w)) return 0;
        break;
    case WM_CHAR:
        // Enter, Tab and Esc (27) were already handled on key down; their characters are dropped
        // so the edit neither beeps nor inserts them.
        if (w == L'\r' || w == L'\t' || w == 27) return 0;
        // Each printable character is checked against the text it would produce.
        if (w >= 0x20 && !self->EditorTakes(static_cast<wchar_t>(w))) return 0;
        break;
    // Posting defers the check until the focus has moved, and keeps the editor from being
    // destroyed inside its own WM_KILLFOCUS.
    case WM_KILLFOCUS: ::PostMessageW(self->hwnd_, kEditorLeft, 0, 0); break;
    case WM_NCDESTROY: ::RemoveWindowSubclass(hwnd, EditorProc, kSubclass); break;
    }
    return ::DefSubclassProc(hwnd, msg, w, l);
}

// Returns true to swallow the key.
bool TfrmModel::OnEditorKey(WPARAM key) {
    switch (key) {
    case VK_RETURN: Show(session_.StoreCell()); break;
    // Tab stores the cell and edits the next one of the row (Shift+Tab the one before), as the
    // grid's cells are walked elsewhere; past the row's end the grid takes the focus.
    case VK_TAB: Show(session_.TabCell(KeyDown(VK_SHIFT))); break;
    case VK_ESCAPE: Show(session_.DBNavigator1Click(NavButton::Cancel)); break;
    default:
        // Insert adds a row here too; Ctrl+Delete stays the editor's (it deletes a word).
        if (std::optional<NavButton> button = GridKeyButton(key); button && !KeyDown(VK_CONTROL)) {
            Show(session_.DBNavigator1Click(*button));
            break;
        }
        return false;
    }
    // If the display closed the editor, the grid takes the focus; after a Tab that opened the next
    // cell, the focus stays in the new editor.
    if (!editor_) ::SetFocus(DBGrid1);
    return true;
}

// Only unit-number cells are checked. The character replaces the current selection and CellAccepts
// judges the result: "12" with 1..2 selected and '5' typed gives "15". The clamp keeps a stale
// selection inside the text.
bool TfrmModel::EditorTakes(wchar_t c) const {
    if (!editing_.unitNumber) return true;
    std::wstring text = WindowText(editor_);
    DWORD start = 0, end = 0;
    ::SendMessageW(editor_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    start = std::min<DWORD>(start, static_cast<DWORD>(text.size()));
    end = std::clamp<DWORD>(end, start, static_cast<DWORD>(text.size()));
    text.replace(start, end - start, 1, c);
    return launcher::CellAccepts(editing_, U(text));
}

// Order matters: an outdated editor closes first, and rows are refilled before the mark is set and
// before any editor is placed over them. A question is answered at once and its own display is
// shown recursively; accepted ends ShowModal's loop.
void TfrmModel::Show(const launcher::ModelDisplay& d) {
    // An editor with a different opening belongs to another edit, so the old editor is destroyed
    // here and the new one is created further down.
    if (editor_ && (!d.editor || d.editor->opening != editing_.opening)) DestroyEditor();
    if (d.revision != shownRevision_) {
        FillRows();
        shownRevision_ = d.revision;
    }
    MarkCurrentRow(d.currentRow);
    column_ = d.currentColumn;
    for (int b = 0; b < kNavCount; ++b) ::EnableWindow(nav_[b], d.navigator[NavButton(b)]);
    // A navigator button that has just switched itself off (Cancel, Post) gives the keys to the grid.
    if (HWND focus = ::GetFocus(); focus && ::IsChild(hwnd_, focus) && !::IsWindowEnabled(focus)) ::SetFocus(DBGrid1);
    if (d.editor && !editor_) OpenEditor(*d.editor);
    if (d.notice) {
        ShowNotice(hwnd_, *d.notice);
        // The notice box took the focus; an open editor gets it back.
        if (editor_) ::SetFocus(editor_);
    }
    if (d.question) {
        bool ok = AskOkCancel(hwnd_, d.question->title, d.question->text);
        // The answer's display goes through Show as well, and the focus is then put back where
        // editing continues.
        Show(session_.AnswerQuestion(ok));
        ::SetFocus(editor_ ? editor_ : DBGrid1);
    }
    if (d.accepted) accepted_ = done_ = true;
}

void TfrmModel::FillRows() {
    // reloading_ keeps the deletes and inserts from being reported by OnGridChange. Each row is
    // inserted with an empty indicator, then its cells are written into columns 1 and up.
    reloading_ = true;
    const ModelTable& table = session_.Table();
    ::SendMessageW(DBGrid1, LVM_DELETEALLITEMS, 0, 0);
    for (int r = 0; r < table.RowCount(); ++r) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = r;
        item.pszText = const_cast<wchar_t*>(L"");
        ::SendMessageW(DBGrid1, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        for (int c = 0; c < ModelTable::ColumnCount; ++c) {
            std::wstring text = W(table.CellText(r, ModelTable::Column(c)));
            item.iSubItem = ListColumn(c);
            item.pszText = text.data();
            ::SendMessageW(DBGrid1, LVM_SETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
        }
    }
    // Resetting currentRow_ makes MarkCurrentRow write the mark again on the new rows.
    currentRow_ = -1;  // every row is unmarked now
    reloading_ = false;
}

void TfrmModel::MarkCurrentRow(int row) {
    reloading_ = true;
    const std::wstring mark = W(design::kCurrentRowMark);
    // The old row loses its mark and the new one gains it; when the row is unchanged nothing is
    // written. Example: from row 2 to row 5, row 2 gets "" and row 5 gets the mark; after
    // FillRows, currentRow_ is −1 and only the new row is written.
    for (int r : {currentRow_, row}) {
        if (r < 0 || row == currentRow_) continue;
        LVITEMW item{};
        item.iSubItem = kIndicator;
        item.pszText = const_cast<wchar_t*>(r == row ? mark.c_str() : L"");
        ::SendMessageW(DBGrid1, LVM_SETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
    }
    // The list's own focus follows, also where the session kept the row the list had left.
    if (row >= 0 && ::SendMessageW(DBGrid1, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED) != row) {
        LVITEMW state{};
        state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageW(DBGrid1, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
        ::SendMessageW(DBGrid1, LVM_ENSUREVISIBLE, row, FALSE);
    }
    currentRow_ = row;
    reloading_ = false;
}

void TfrmModel::OpenEditor(const launcher::CellEditor& cell) {
    editing_ = cell;
    RECT rect{};
    // LVM_GETSUBITEMRECT takes the subitem in rect.top and the LVIR_ flag in rect.left, and
    // returns list-client coordinates, which suit a child of the list.
    rect.top = ListColumn(cell.column);
    rect.left = LVIR_BOUNDS;
    ::SendMessageW(DBGrid1, LVM_GETSUBITEMRECT, cell.row, reinterpret_cast<LPARAM>(&rect));
    // Unit numbers are centred in the editor; other text is left-aligned.
    DWORD align = cell.unitNumber ? ES_CENTER : ES_LEFT;
    editor_ =
        ::CreateWindowExW(0, L"EDIT", W(cell.text).c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | align,
                          rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, DBGrid1, nullptr,
                          ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(editor_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // A maxLength of 0 or less leaves the edit's default limit in place.
    if (cell.maxLength > 0) ::SendMessageW(editor_, EM_LIMITTEXT, static_cast<WPARAM>(cell.maxLength), 0);
    ::SetWindowSubclass(editor_, EditorProc, kSubclass, reinterpret_cast<DWORD_PTR>(this));
    ::SetFocus(editor_);
    ::SendMessageW(editor_, EM_SETSEL, 0, -1);
}

void TfrmModel::DestroyEditor() {
    // editor_ is cleared before the window goes. The WM_KILLFOCUS sent during destruction posts
    // kEditorLeft, and OnEditorLeft then finds no editor and stores nothing.
    HWND editor = editor_;
    editor_ = nullptr;
    bool hadFocus = ::GetFocus() == editor;
    ::DestroyWindow(editor);
    // If the editor had the focus, it moves to the grid.
    if (hadFocus) ::SetFocus(DBGrid1);
}

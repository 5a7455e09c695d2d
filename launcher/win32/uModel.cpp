#include "uModel.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "control_ids.h"
#include "dpi_layout.h"
#include "messages.h"

using launcher::ModelTable;
using launcher::TextId;
namespace id = orvane_ids;

namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN;  // no title-bar buttons
constexpr int kClientWidth = 471, kClientHeight = 220;
constexpr int kPanel1Height = 49, kPanel2Height = 34;
constexpr UINT kEditorLeft = WM_APP + 10;  // the cell editor lost the focus
constexpr UINT_PTR kSubclass = 1;
constexpr int kIndicator = 0;  // the grid's first column shows the current row; the fields follow

struct NavSpec {
    const wchar_t* glyph;
    TextId hint;
};
constexpr NavSpec kNav[TfrmModel::kNavCount] = {
    {L"|\u25C0", TextId::NavFirst}, {L"\u25C0", TextId::NavPrior}, {L"\u25B6", TextId::NavNext},
    {L"\u25B6|", TextId::NavLast},  {L"+", TextId::NavInsert},     {L"\u2212", TextId::NavDelete},
    {L"\u25B2", TextId::NavEdit},   {L"\u2713", TextId::NavPost},  {L"\u2715", TextId::NavCancel},
};

HWND Child(HWND parent, const wchar_t* kind, const std::wstring& text, DWORD style, int control, DWORD exStyle = 0) {
    return ::CreateWindowExW(exStyle, kind, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(control)), ::GetModuleHandleW(nullptr),
                             nullptr);
}

int GridColumn(int field) { return field + 1; }

}  // namespace

TfrmModel::TfrmModel(HWND owner, ModelTable& table, const std::string& license, launcher::Language language,
                     ErrorBox errorBox, Save save)
    : table_(table),
      license_(license),
      language_(language),
      errorBox_(std::move(errorBox)),
      save_(std::move(save)),
      owner_(owner) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = id::kModelClass;
    ::RegisterClassExW(&wc);
    ::CreateWindowExW(WS_EX_DLGMODALFRAME, id::kModelClass,
                      W(launcher::Tr(TextId::ModelTableCaption, language)).c_str(), kStyle, 0, 0, 100, 100, owner,
                      nullptr, wc.hInstance, this);
    BuildWindow();
}

TfrmModel::~TfrmModel() {
    if (hwnd_) ::DestroyWindow(hwnd_);
    if (tips_) ::DestroyWindow(tips_);
    if (font_) ::DeleteObject(font_);
}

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
    case WM_SIZE: Layout(); return 0;
    case WM_PAINT: OnPaint(); return 0;
    case WM_CTLCOLORSTATIC: {
        auto dc = reinterpret_cast<HDC>(w);
        if (reinterpret_cast<HWND>(l) == lblLicense) ::SetTextColor(dc, RGB(0, 0, 255));
        ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_GETMINMAXINFO: {
        auto* limits = reinterpret_cast<MINMAXINFO*>(l);
        SIZE least = OuterSizeFor(200, kPanel1Height + kPanel2Height + 40, kStyle, WS_EX_DLGMODALFRAME, dpi_);
        limits->ptMinTrackSize = {least.cx, least.cy};
        return 0;
    }
    case WM_DPICHANGED: {
        dpi_ = HIWORD(w);
        if (font_) ::DeleteObject(font_);
        font_ = CreateMessageFont(dpi_);
        for (HWND c = ::GetWindow(hwnd_, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
            ::SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        auto* r = reinterpret_cast<const RECT*>(l);
        ::SetWindowPos(hwnd_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top, SWP_NOZORDER);
        return 0;
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(l);
        if (header->hwndFrom == DBGrid1 && header->code == LVN_ITEMCHANGED && !reloading_) {
            auto* change = reinterpret_cast<NMLISTVIEW*>(l);
            if ((change->uNewState & LVIS_FOCUSED) && !(change->uOldState & LVIS_FOCUSED) &&
                change->iItem != current_) {
                if (editor_) PostEdit();
                SetCurrentRow(change->iItem);
            }
        }
        return 0;
    }
    case kEditorLeft:
        // Moving to another control stores the cell, as leaving a grid's cell does; a refused
        // value is dropped and told. Another window taking the focus (a message box, another
        // program) leaves the edit open.
        if (editor_ && ::GetFocus() != editor_ && ::IsChild(hwnd_, ::GetFocus())) {
            std::string refusal;
            bool stored = StoreEditor(refusal);
            CloseEditor();
            if (!stored) Refuse(refusal);
            UpdateNavigator();
        }
        return 0;
    case WM_CLOSE: return 0;  // only Ok and Cancel end the dialog
    }
    return ::DefWindowProcW(hwnd_, msg, w, l);
}

void TfrmModel::BuildWindow() {
    auto tr = [this](TextId t) { return W(launcher::Tr(t, language_)); };
    dpi_ = ::GetDpiForWindow(hwnd_);
    font_ = CreateMessageFont(dpi_);
    // Created in the tab order: the grid, the navigator, Ok, Cancel, the licence box.
    DBGrid1 =
        Child(hwnd_, WC_LISTVIEWW, L"", WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
              id::DBGrid1, WS_EX_CLIENTEDGE);
    ::SendMessageW(DBGrid1, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                   LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
    ::SetWindowSubclass(DBGrid1, GridProc, kSubclass, reinterpret_cast<DWORD_PTR>(this));
    for (int b = 0; b < kNavCount; ++b)
        nav_[b] = Child(hwnd_, L"BUTTON", kNav[b].glyph, WS_TABSTOP | BS_PUSHBUTTON, id::DBNavigatorFirst + b);
    btnOk = Child(hwnd_, L"BUTTON", tr(TextId::Ok), WS_TABSTOP | BS_PUSHBUTTON, id::btnOk);
    Button1 = Child(hwnd_, L"BUTTON", tr(TextId::Cancel), WS_TABSTOP | BS_PUSHBUTTON, id::Button1);
    lblLicense = Child(hwnd_, L"STATIC", tr(TextId::LicenseLabel), SS_LEFT | SS_NOPREFIX, id::lblModelLicense);
    edtLicense =
        Child(hwnd_, L"EDIT", W(license_), WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL, id::mdlLicense, WS_EX_CLIENTEDGE);
    ::ImmAssociateContextEx(edtLicense, nullptr, 0);
    for (HWND c = ::GetWindow(hwnd_, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        ::SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);

    tips_ = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, hwnd_, nullptr,
                              ::GetModuleHandleW(nullptr), nullptr);
    for (int b = 0; b < kNavCount; ++b) {
        std::wstring hint = tr(kNav[b].hint);
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = hwnd_;
        tool.uId = reinterpret_cast<UINT_PTR>(nav_[b]);
        tool.lpszText = hint.data();
        ::SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }

    // The columns: the current-row mark, then the fields with their display widths in digits.
    HDC dc = ::GetDC(hwnd_);
    HGDIOBJ old = ::SelectObject(dc, font_);
    SIZE digit{};
    ::GetTextExtentPoint32W(dc, L"0", 1, &digit);
    ::SelectObject(dc, old);
    ::ReleaseDC(hwnd_, dc);
    struct Column {
        TextId title;
        int width;
        int align;
    };
    const Column columns[] = {{TextId::ColumnUnitNo, launcher::kUnitNoWidth, LVCFMT_CENTER},
                              {TextId::ColumnModel, launcher::kModelWidth, LVCFMT_LEFT},
                              {TextId::ColumnComment, launcher::kCommentWidth, LVCFMT_LEFT}};
    LVCOLUMNW mark{};
    mark.mask = LVCF_WIDTH | LVCF_FMT;
    mark.cx = Scaled(20, dpi_);
    ::SendMessageW(DBGrid1, LVM_INSERTCOLUMNW, kIndicator, reinterpret_cast<LPARAM>(&mark));
    for (int c = 0; c < ModelTable::ColumnCount; ++c) {
        std::wstring title = tr(columns[c].title);
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        col.fmt = columns[c].align;
        col.cx = columns[c].width * digit.cx + Scaled(8, dpi_);
        col.pszText = title.data();
        ::SendMessageW(DBGrid1, LVM_INSERTCOLUMNW, GridColumn(c), reinterpret_cast<LPARAM>(&col));
    }

    // Centred on the desktop at its design size.
    SIZE outer = OuterSizeFor(kClientWidth, kClientHeight, kStyle, WS_EX_DLGMODALFRAME, dpi_);
    RECT work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    ::SetWindowPos(hwnd_, nullptr, work.left + (work.right - work.left - outer.cx) / 2,
                   work.top + (work.bottom - work.top - outer.cy) / 2, outer.cx, outer.cy, SWP_NOZORDER);
    Layout();
    Reload();
    if (table_.RowCount() > 0) SetCurrentRow(0);  // the lowest unit number
    UpdateNavigator();
}

void TfrmModel::Layout() {
    if (!DBGrid1) return;
    RECT client;
    ::GetClientRect(hwnd_, &client);
    int top = Scaled(kPanel1Height, dpi_), bottomPanel = Scaled(kPanel2Height, dpi_);
    ::SetWindowPos(DBGrid1, nullptr, 0, top, client.right, std::max(0L, client.bottom - top - bottomPanel),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceScaled(btnOk, {282, 9, 72, 34}, dpi_);
    PlaceScaled(Button1, {369, 9, 72, 34}, dpi_);
    // The label ends just left of the box; a label wider than the design's margin (a Japanese
    // system font) moves the box right rather than losing its first characters off the edge.
    int width = LabelWidth(hwnd_, font_, WindowText(lblLicense)) + 1;
    int shift = std::max(0, Scaled(8, dpi_) - (Scaled(56 - 3, dpi_) - width));
    ::SetWindowPos(edtLicense, nullptr, Scaled(56, dpi_) + shift, Scaled(13, dpi_), Scaled(121, dpi_), Scaled(21, dpi_),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(lblLicense, nullptr, Scaled(56 - 3, dpi_) - width + shift, Scaled(13 + 3, dpi_), width,
                   Scaled(15, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
    int navTop = client.bottom - bottomPanel + Scaled(2, dpi_);
    for (int b = 0; b < kNavCount; ++b)
        ::SetWindowPos(nav_[b], nullptr, Scaled(8 + b * 50, dpi_), navTop, Scaled(50, dpi_), Scaled(29, dpi_),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(hwnd_, nullptr, TRUE);
}

void TfrmModel::OnPaint() {
    // The two panels' raised edges.
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(hwnd_, &ps);
    RECT client;
    ::GetClientRect(hwnd_, &client);
    RECT top{0, 0, client.right, Scaled(kPanel1Height, dpi_)};
    RECT bottom{0, client.bottom - Scaled(kPanel2Height, dpi_), client.right, client.bottom};
    ::DrawEdge(dc, &top, BDR_RAISEDINNER, BF_RECT);
    ::DrawEdge(dc, &bottom, BDR_RAISEDINNER, BF_RECT);
    ::EndPaint(hwnd_, &ps);
}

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
    if (control >= id::DBNavigatorFirst && control < id::DBNavigatorFirst + kNavCount) {
        Navigate(NavButton(control - id::DBNavigatorFirst));
        return;
    }
    switch (control) {
    case id::btnOk: Accept(); break;
    case IDCANCEL:  // Esc
    case id::Button1: done_ = true; break;
    }
}

LRESULT CALLBACK TfrmModel::GridProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<TfrmModel*>(data);
    switch (msg) {
    case WM_KEYDOWN:
        if (self->OnGridKey(w)) return 0;
        break;
    case WM_CHAR:
        // Typing into a cell starts editing it with that character, as in a grid.
        if (w >= 0x20 && !(::GetKeyState(VK_CONTROL) & 0x8000) && self->current_ >= 0) {
            self->BeginEdit(self->column_, static_cast<wchar_t>(w));
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        LVHITTESTINFO hit{};
        hit.pt = {GET_X_LPARAM(l), GET_Y_LPARAM(l)};
        ::SendMessageW(hwnd, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        if (hit.iItem >= 0 && hit.iSubItem > kIndicator) self->column_ = hit.iSubItem - 1;
        if (msg == WM_LBUTTONDBLCLK && hit.iItem >= 0) {
            LRESULT r = ::DefSubclassProc(hwnd, msg, w, l);
            self->BeginEdit(self->column_);
            return r;
        }
        break;
    }
    case WM_NCDESTROY: ::RemoveWindowSubclass(hwnd, GridProc, kSubclass); break;
    }
    return ::DefSubclassProc(hwnd, msg, w, l);
}

bool TfrmModel::OnGridKey(WPARAM key) {
    bool control = ::GetKeyState(VK_CONTROL) & 0x8000;
    switch (key) {
    case VK_LEFT: column_ = std::max(0, column_ - 1); return true;
    case VK_RIGHT: column_ = std::min(ModelTable::ColumnCount - 1, column_ + 1); return true;
    case VK_F2: BeginEdit(column_); return true;
    case VK_DELETE:
        if (!control) return false;
        DeleteCurrent();
        UpdateNavigator();
        return true;
    }
    return false;
}

LRESULT CALLBACK TfrmModel::EditorProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<TfrmModel*>(data);
    switch (msg) {
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | ::DefSubclassProc(hwnd, msg, w, l);
    case WM_KEYDOWN:
        if (w == VK_RETURN) {
            if (self->PostEdit()) ::SetFocus(self->DBGrid1);
            self->UpdateNavigator();
            return 0;
        }
        if (w == VK_TAB) {
            // Tab stores the cell and edits the next one of the row (Shift+Tab the one before),
            // as the grid's cells are walked elsewhere; past the row's end the grid takes the focus.
            const int next = self->editColumn_ + ((::GetKeyState(VK_SHIFT) & 0x8000) ? -1 : 1);
            if (!self->PostEdit()) return 0;
            if (next >= 0 && next < ModelTable::ColumnCount)
                self->BeginEdit(next);
            else
                ::SetFocus(self->DBGrid1);
            self->UpdateNavigator();
            return 0;
        }
        if (w == VK_ESCAPE) {
            self->CancelEdit();
            ::SetFocus(self->DBGrid1);
            self->UpdateNavigator();
            return 0;
        }
        break;
    case WM_CHAR:
        if (w == L'\r' || w == L'\t' || w == 27) return 0;
        // The unit number takes digits and a sign only.
        if (self->editColumn_ == ModelTable::ColUnitNo && w >= 0x20 && !(w >= L'0' && w <= L'9') && w != L'+' &&
            w != L'-')
            return 0;
        break;
    case WM_KILLFOCUS: ::PostMessageW(self->hwnd_, kEditorLeft, 0, 0); break;
    case WM_NCDESTROY: ::RemoveWindowSubclass(hwnd, EditorProc, kSubclass); break;
    }
    return ::DefSubclassProc(hwnd, msg, w, l);
}

void TfrmModel::Reload() {
    reloading_ = true;
    ::SendMessageW(DBGrid1, LVM_DELETEALLITEMS, 0, 0);
    for (int r = 0; r < table_.RowCount(); ++r) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = r;
        std::wstring mark = r == current_ ? L"\u25B6" : L"";
        item.pszText = mark.data();
        ::SendMessageW(DBGrid1, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        for (int c = 0; c < ModelTable::ColumnCount; ++c) {
            std::wstring text = W(table_.CellText(r, ModelTable::Column(c)));
            item.iSubItem = GridColumn(c);
            item.pszText = text.data();
            ::SendMessageW(DBGrid1, LVM_SETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
        }
    }
    if (current_ >= table_.RowCount()) current_ = table_.RowCount() - 1;
    if (current_ >= 0) {
        LVITEMW state{};
        state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageW(DBGrid1, LVM_SETITEMSTATE, current_, reinterpret_cast<LPARAM>(&state));
    }
    reloading_ = false;
}

void TfrmModel::SetCurrentRow(int row) {
    current_ = row;
    reloading_ = true;
    for (int r = 0; r < table_.RowCount(); ++r) {
        LVITEMW item{};
        item.iSubItem = kIndicator;
        std::wstring mark = r == row ? L"\u25B6" : L"";
        item.pszText = mark.data();
        ::SendMessageW(DBGrid1, LVM_SETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
    }
    if (row >= 0) {
        LVITEMW state{};
        state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageW(DBGrid1, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
        ::SendMessageW(DBGrid1, LVM_ENSUREVISIBLE, row, FALSE);
    }
    reloading_ = false;
    UpdateNavigator();
}

void TfrmModel::BeginEdit(int column, wchar_t firstChar) {
    if (current_ < 0 || current_ >= table_.RowCount()) return;
    if (editor_ && !PostEdit()) return;
    editRow_ = current_;
    editColumn_ = column_ = column;
    RECT cell{};
    cell.top = GridColumn(column);
    cell.left = LVIR_BOUNDS;
    ::SendMessageW(DBGrid1, LVM_GETSUBITEMRECT, editRow_, reinterpret_cast<LPARAM>(&cell));
    std::wstring text = W(table_.CellText(editRow_, ModelTable::Column(column)));
    DWORD align = column == ModelTable::ColUnitNo ? ES_CENTER : ES_LEFT;
    editor_ = ::CreateWindowExW(0, L"EDIT", text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | align,
                                cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, DBGrid1, nullptr,
                                ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(editor_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // A longer text written into the settings file by hand is not cut just by opening it.
    if (column != ModelTable::ColUnitNo)
        ::SendMessageW(editor_, EM_LIMITTEXT, std::max<size_t>(launcher::kModelTextMax, text.size()), 0);
    ::SetWindowSubclass(editor_, EditorProc, kSubclass, reinterpret_cast<DWORD_PTR>(this));
    ::SetFocus(editor_);
    if (firstChar) {
        ::SetWindowTextW(editor_, L"");
        ::SendMessageW(editor_, WM_CHAR, firstChar, 0);
    } else {
        ::SendMessageW(editor_, EM_SETSEL, 0, -1);
    }
    UpdateNavigator();
}

bool TfrmModel::StoreEditor(std::string& refusal) {
    if (!editor_) return true;
    std::string text = U(WindowText(editor_));
    auto column = ModelTable::Column(editColumn_);
    if (editRow_ < 0 || editRow_ >= table_.RowCount() || text == table_.CellText(editRow_, column)) return true;
    if (column != ModelTable::ColUnitNo) {
        table_.SetText(editRow_, column, text);
    } else {
        try {
            int moved = table_.SetUnitNo(editRow_, launcher::ParseUnitNo(text));
            if (inserted_ == editRow_) inserted_ = moved;
            if (current_ == editRow_) current_ = moved;
            editRow_ = moved;
        } catch (const launcher::LauncherError& e) {
            refusal = e.what();
            return false;
        }
    }
    return true;
}

void TfrmModel::CloseEditor() {
    if (!editor_) return;
    HWND editor = editor_;
    editor_ = nullptr;
    bool hadFocus = ::GetFocus() == editor;
    ::DestroyWindow(editor);
    // A fresh row stays "being inserted" only while it is still blank.
    if (inserted_ >= 0 && !InsertedRowIsBlank()) inserted_ = -1;
    Reload();
    SetCurrentRow(current_);
    if (hadFocus) ::SetFocus(DBGrid1);
}

bool TfrmModel::PostEdit() {
    if (!editor_) return true;
    std::string refusal;
    if (!StoreEditor(refusal)) {
        Refuse(refusal);
        if (editor_) ::SetFocus(editor_);
        return false;
    }
    CloseEditor();
    return true;
}

void TfrmModel::Refuse(const std::string& text) { ShowNotice(hwnd_, errorBox_(text)); }

void TfrmModel::CancelEdit() {
    if (editor_) {
        HWND editor = editor_;
        editor_ = nullptr;
        ::DestroyWindow(editor);
    }
    // Cancelling a fresh row that was never filled in takes it away again.
    if (InsertedRowIsBlank()) {
        table_.Remove(inserted_);
        if (current_ >= table_.RowCount()) current_ = table_.RowCount() - 1;
    }
    inserted_ = -1;
    Reload();
    SetCurrentRow(current_);
}

bool TfrmModel::InsertedRowIsBlank() const {
    return inserted_ >= 0 && inserted_ < table_.RowCount() && table_.Rows()[size_t(inserted_)] == launcher::ModelRow{};
}

void TfrmModel::DeleteCurrent() {
    int row = current_;
    if (row < 0 || row >= table_.RowCount()) return;
    if (!AskOkCancel(hwnd_, std::string(launcher::Tr(TextId::ConfirmCaption, language_)),
                     std::string(launcher::Tr(TextId::DeleteQuestion, language_))))
        return;
    if (editor_) {
        HWND editor = editor_;
        editor_ = nullptr;
        ::DestroyWindow(editor);
    }
    table_.Remove(row);
    if (inserted_ == row)
        inserted_ = -1;
    else if (inserted_ > row)
        --inserted_;
    current_ = table_.RowCount() > 0 ? std::min(row, table_.RowCount() - 1) : -1;
    Reload();
    SetCurrentRow(current_);
    ::SetFocus(DBGrid1);
}

void TfrmModel::Navigate(NavButton b) {
    int rows = table_.RowCount();
    switch (b) {
    case NavButton::First:
    case NavButton::Prior:
    case NavButton::Next:
    case NavButton::Last:
        if (!PostEdit() || rows == 0) break;
        SetCurrentRow(launcher::RowAfter(b, rows, current_));
        break;
    case NavButton::Insert: {
        if (!PostEdit()) break;
        int at = table_.Append(launcher::ModelRow{});
        inserted_ = current_ = at;
        Reload();
        SetCurrentRow(at);
        BeginEdit(ModelTable::ColUnitNo);
        break;
    }
    case NavButton::Delete: DeleteCurrent(); break;
    case NavButton::Edit: BeginEdit(column_); break;
    case NavButton::Post:
        if (PostEdit()) inserted_ = -1;
        break;
    case NavButton::Cancel: CancelEdit(); break;
    case NavButton::Count: break;
    }
    UpdateNavigator();
}

void TfrmModel::UpdateNavigator() {
    bool editing = editor_ != nullptr || inserted_ >= 0;
    launcher::NavigatorState state = launcher::NavigatorFor(table_.RowCount(), current_, editing);
    for (int b = 0; b < kNavCount; ++b) ::EnableWindow(nav_[b], state[NavButton(b)]);
}

void TfrmModel::Accept() {
    // A unit number that cannot be stored keeps the dialog open so the user can correct it, and
    // nothing is saved. A save that fails keeps it open too, with the edits.
    if (!PostEdit()) return;
    if (save_) {
        if (std::optional<launcher::Notice> failed = save_()) {
            ShowNotice(hwnd_, *failed);
            return;
        }
    }
    accepted_ = true;
    done_ = true;
}

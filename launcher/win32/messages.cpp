#include "messages.h"

#include <algorithm>
#include <vector>

#include "dpi_layout.h"

namespace {

// The box's controls, numbered as a message box numbers them.
constexpr int kTextId = 0xFFFF, kIconId = 0x14;

struct Box {
    std::wstring text;
    bool error;
    HFONT font = nullptr;
};

// The notice in the lines the core breaks it into.
std::wstring BoxText(const launcher::Notice& notice) {
    std::string text;
    for (const std::string& line : launcher::NoticeLines(notice)) text += (text.empty() ? "" : "\n") + line;
    return W(text);
}

HWND Child(HWND parent, const wchar_t* kind, const wchar_t* text, DWORD style, int control) {
    return ::CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(control)), ::GetModuleHandleW(nullptr),
                             nullptr);
}

// Lays the box out as a message box is, but as wide as its longest line: a message box breaks
// a line wider than a narrow limit of its own between any two Japanese characters, and a path at
// any point.
void Build(HWND dlg, Box& box) {
    UINT dpi = ::GetDpiForWindow(dlg);
    box.font = CreateMessageFont(dpi);
    const int margin = Scaled(12, dpi), iconSize = ::GetSystemMetricsForDpi(SM_CXICON, dpi);
    const int buttonWidth = Scaled(88, dpi), buttonHeight = Scaled(26, dpi);

    HMONITOR monitor = ::MonitorFromWindow(::GetWindow(dlg, GW_OWNER), MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO screen{};
    screen.cbSize = sizeof screen;
    ::GetMonitorInfoW(monitor, &screen);
    const RECT work = screen.rcWork;

    HDC dc = ::GetDC(dlg);
    HGDIOBJ old = ::SelectObject(dc, box.font);
    RECT text{0, 0, 0, 0};
    UINT format = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_LEFT;
    ::DrawTextW(dc, box.text.c_str(), -1, &text, format);
    // Only a line wider than the screen (a very long path) is broken, at the screen's edge.
    const int widest = (work.right - work.left) - iconSize - 6 * margin;
    if (text.right > widest) {
        text = {0, 0, widest, 0};
        ::DrawTextW(dc, box.text.c_str(), -1, &text, format | DT_WORDBREAK | DT_EDITCONTROL);
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(dlg, dc);

    // The system's own icon at the size for the dots per inch; shared, so never destroyed.
    auto icon = static_cast<HICON>(
        ::LoadImageW(nullptr, box.error ? IDI_ERROR : IDI_INFORMATION, IMAGE_ICON, iconSize, iconSize, LR_SHARED));
    HWND iconControl = Child(dlg, L"STATIC", nullptr, SS_ICON | SS_REALSIZECONTROL, kIconId);
    ::SendMessageW(iconControl, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    HWND textControl = Child(dlg, L"STATIC", box.text.c_str(), SS_LEFT | SS_NOPREFIX, kTextId);
    HWND ok = Child(dlg, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK);
    for (HWND c : {textControl, ok}) ::SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(box.font), FALSE);

    const int textLeft = margin + iconSize + margin, textHeight = text.bottom - text.top;
    const int bodyHeight = std::max(iconSize, textHeight);
    const int clientWidth = std::max(textLeft + static_cast<int>(text.right) + margin, buttonWidth + 2 * margin);
    const int clientHeight = margin + bodyHeight + margin + buttonHeight + margin;
    ::SetWindowPos(iconControl, nullptr, margin, margin, iconSize, iconSize, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(textControl, nullptr, textLeft, margin + (bodyHeight - textHeight) / 2, text.right, textHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(ok, nullptr, (clientWidth - buttonWidth) / 2, clientHeight - margin - buttonHeight, buttonWidth,
                   buttonHeight, SWP_NOZORDER | SWP_NOACTIVATE);

    RECT outer{0, 0, clientWidth, clientHeight};
    ::AdjustWindowRectExForDpi(&outer, static_cast<DWORD>(::GetWindowLongPtrW(dlg, GWL_STYLE)), FALSE,
                               static_cast<DWORD>(::GetWindowLongPtrW(dlg, GWL_EXSTYLE)), dpi);
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    // Centred on the screen, as the boxes are.
    ::SetWindowPos(dlg, nullptr, work.left + (work.right - work.left - width) / 2,
                   work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER);
    ::SetFocus(ok);
    ::MessageBeep(box.error ? MB_ICONERROR : MB_ICONINFORMATION);
}

INT_PTR CALLBACK BoxProc(HWND dlg, UINT msg, WPARAM w, LPARAM l) {
    switch (msg) {
    case WM_INITDIALOG:
        ::SetWindowLongPtrW(dlg, DWLP_USER, l);
        Build(dlg, *reinterpret_cast<Box*>(l));
        return FALSE;  // the focus is on OK already
    case WM_COMMAND:
        if (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL) ::EndDialog(dlg, IDOK);
        return TRUE;
    }
    return FALSE;
}

// A dialog without controls (they are made to the text's measure) and with its title.
std::vector<WORD> Template(const std::wstring& title) {
    std::vector<WORD> t(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    auto* d = reinterpret_cast<DLGTEMPLATE*>(t.data());
    d->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    d->dwExtendedStyle = WS_EX_DLGMODALFRAME;
    t.push_back(0);  // no menu
    t.push_back(0);  // the dialog class
    t.insert(t.end(), title.begin(), title.end());
    t.push_back(0);
    return t;
}

}  // namespace

void ShowNotice(HWND owner, const launcher::Notice& notice) {
    Box box{BoxText(notice), notice.kind == launcher::NoticeKind::Error};
    std::vector<WORD> dialog = Template(W(notice.title));
    ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(dialog.data()), owner,
                              BoxProc, reinterpret_cast<LPARAM>(&box));
    if (box.font) ::DeleteObject(box.font);
}

bool AskOkCancel(HWND owner, const std::string& title, const std::string& text) {
    return ::MessageBoxW(owner, W(text).c_str(), W(title).c_str(), MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1) ==
           IDOK;
}

#include "messages.h"

#include <algorithm>
#include <cstdlib>

#include "dpi_layout.h"

namespace {

// The message box's text, as a message box numbers it.
constexpr int kTextId = 0xFFFF;

// The notice in the lines the core breaks it into.
std::wstring BoxText(const launcher::Notice& notice) {
    std::string text;
    for (const std::string& line : launcher::NoticeLines(notice)) text += (text.empty() ? "" : "\n") + line;
    return W(text);
}

int Width(const RECT& r) { return static_cast<int>(r.right - r.left); }
int Height(const RECT& r) { return static_cast<int>(r.bottom - r.top); }

bool IsOfClass(HWND window, const wchar_t* kind) {
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    return ::_wcsicmp(name, kind) == 0;
}

RECT RectIn(HWND parent, HWND child) {
    RECT r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// A message box breaks a line wider than a narrow limit of its own, between any two Japanese
// characters and anywhere in a path. As it comes up, it is made as wide as the longest of the
// lines the core broke the text into (within the screen), its text as tall as they are, and its
// buttons move with the text's edges.
void FitToLines(HWND box) {
    HWND text = ::GetDlgItem(box, kTextId);
    if (!text) return;
    std::wstring lines = WindowText(text);
    HDC dc = ::GetDC(text);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(text, WM_GETFONT, 0, 0)));
    RECT need{0, 0, 0, 0};
    ::DrawTextW(dc, lines.c_str(), -1, &need, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_LEFT);
    ::SelectObject(dc, old);
    ::ReleaseDC(text, dc);

    MONITORINFO screen{};
    screen.cbSize = sizeof screen;
    ::GetMonitorInfoW(::MonitorFromWindow(box, MONITOR_DEFAULTTOPRIMARY), &screen);
    const RECT work = screen.rcWork;
    RECT outer;
    ::GetWindowRect(box, &outer);
    const RECT was = RectIn(box, text);
    const int room = Width(work) - Width(outer);
    const int dx = std::clamp(Width(need) - Width(was), 0, std::max(room, 0));
    // The body is the text beside the icon: the buttons stay below whichever ends lower.
    int icon = 0;
    for (HWND c = ::GetWindow(box, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        if (c != text && IsOfClass(c, L"Static")) icon = std::max(icon, static_cast<int>(RectIn(box, c).bottom));
    const int textHeight = std::max(Height(need), 1);
    const int dy =
        std::max(static_cast<int>(was.top) + textHeight, icon) - std::max(static_cast<int>(was.bottom), icon);
    if (dx == 0 && dy == 0) return;

    ::SetWindowPos(text, nullptr, was.left, was.top, Width(was) + dx, textHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    // The buttons stand below, centred (Wine) or to the right (Windows): they stay so.
    RECT client;
    ::GetClientRect(box, &client);
    int left = Width(client), right = 0;
    for (HWND c = ::GetWindow(box, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        if (IsOfClass(c, L"Button")) {
            RECT b = RectIn(box, c);
            left = std::min(left, static_cast<int>(b.left));
            right = std::max(right, static_cast<int>(b.right));
        }
    const int leftMargin = left, rightMargin = Width(client) - right;
    const bool centred = std::abs(leftMargin - rightMargin) < std::min(leftMargin, rightMargin);
    for (HWND c = ::GetWindow(box, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        if (!IsOfClass(c, L"Button")) continue;
        RECT b = RectIn(box, c);
        ::SetWindowPos(c, nullptr, b.left + (centred ? dx / 2 : dx), b.top + dy, 0, 0,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    }
    const int width = Width(outer) + dx, height = Height(outer) + dy;
    ::SetWindowPos(box, nullptr, work.left + (Width(work) - width) / 2, work.top + (Height(work) - height) / 2, width,
                   height, SWP_NOZORDER | SWP_NOACTIVATE);
    // It may have been drawn at its first size already: all of it is drawn afresh.
    ::RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

thread_local HHOOK tHook = nullptr;
thread_local HWND tBox = nullptr;

// The box has laid itself out once it waits for the user: then it is fitted.
void CALLBACK FitOnceShown(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    if (tBox && ::IsWindow(tBox)) FitToLines(tBox);
    tBox = nullptr;
}

LRESULT CALLBACK WatchForTheBox(int code, WPARAM w, LPARAM l) {
    if (code == HCBT_ACTIVATE) {
        HHOOK hook = tHook;
        tHook = nullptr;
        ::UnhookWindowsHookEx(hook);
        tBox = reinterpret_cast<HWND>(w);
        ::SetTimer(nullptr, 0, 0, FitOnceShown);
        return 0;
    }
    return ::CallNextHookEx(nullptr, code, w, l);
}

}  // namespace

void ShowNotice(HWND owner, const launcher::Notice& notice) {
    UINT icon = notice.kind == launcher::NoticeKind::Error ? MB_ICONERROR : MB_ICONINFORMATION;
    tHook = ::SetWindowsHookExW(WH_CBT, WatchForTheBox, nullptr, ::GetCurrentThreadId());
    ::MessageBoxW(owner, BoxText(notice).c_str(), W(notice.title).c_str(), MB_OK | icon);
    if (tHook) ::UnhookWindowsHookEx(tHook);
    tHook = nullptr;
    tBox = nullptr;
}

bool AskOkCancel(HWND owner, const std::string& title, const std::string& text) {
    return ::MessageBoxW(owner, W(text).c_str(), W(title).c_str(), MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1) ==
           IDOK;
}

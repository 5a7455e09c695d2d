// Drives Orvane.exe from inside Windows, under Wine, for the end-to-end test of its window: one
// command a start, the answer on standard output, exit status 0 when it worked.
//   orvane_driver wait CLASS                 waits (up to 20 s) until a window of the class shows
//   orvane_driver gone CLASS                 waits until no window of the class is left
//   orvane_driver rect CLASS                 left top width height of the window, screen width height
//   orvane_driver caption CLASS              the window's title
//   orvane_driver text CLASS ID              a control's text (WM_GETTEXT)
//   orvane_driver enabled CLASS ID           1 or 0
//   orvane_driver settext CLASS ID TEXT      sets a control's text as typing would
//   orvane_driver click CLASS ID             presses a button (BM_CLICK)
//   orvane_driver key CLASS ID VK [ctrl]     a key pressed on the control
//   orvane_driver focus CLASS                the id of the control that has the keyboard focus
//   orvane_driver alt CLASS LETTER           Alt and the letter pressed where the focus is
//   orvane_driver dialog TITLE               waits for a dialog of Orvane's with the title
//   orvane_driver dismiss TITLE              closes that dialog as its Cancel would
//   orvane_driver move CLASS X Y             moves the window's outer corner there
//   orvane_driver close CLASS                asks the window to close
//   orvane_driver box                        waits for a message box: its title, a line break, its text
//   orvane_driver answer ID                  closes the message box with the button (1 OK, 2 Cancel)
//   orvane_driver boxfits                    waits for a message box: the width its widest line takes in
//                                            the system's message font, and its text's width
//   orvane_driver grid                       the model table's rows, cells separated by tabs
//   orvane_driver cell TEXT [tab]            types TEXT into the open cell editor and presses Enter
//                                            (or Tab)
//   orvane_driver type TEXT                  types TEXT into the open cell editor, key by key
//   orvane_driver viewer TITLE               a stand-in viewer window with the title; ends when closed
//   orvane_driver shot FILE CLASS            the window's client area as shown, a 24-bit BMP
#include <windows.h>

#include <commctrl.h>
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwctype>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Narrow(const std::wstring& w) {
    int n = ::WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr, nullptr);
    return out;
}

void Print(const std::wstring& text) {
    std::string bytes = Narrow(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

template <typename Test>
bool WaitFor(Test test, int ms = 20000) {
    for (int waited = 0; waited < ms; waited += 50) {
        if (test()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return test();
}

HWND Find(const std::wstring& cls) {
    HWND w = ::FindWindowW(cls.c_str(), nullptr);
    return w && ::IsWindowVisible(w) ? w : nullptr;
}

HWND Control(const std::wstring& cls, const std::wstring& id) {
    HWND w = Find(cls);
    return w ? ::GetDlgItem(w, std::stoi(id)) : nullptr;
}

std::wstring Text(HWND w) {
    wchar_t buffer[4096] = {};
    DWORD_PTR n = 0;
    ::SendMessageTimeoutW(w, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 5000, &n);
    return std::wstring(buffer, n);
}

// A message box of Orvane's: a dialog owned by one of its windows.
HWND MessageBoxWindow() {
    HWND found = nullptr;
    ::EnumWindows(
        [](HWND w, LPARAM out) -> BOOL {
            wchar_t cls[64];
            ::GetClassNameW(w, cls, 64);
            HWND owner = ::GetWindow(w, GW_OWNER);
            wchar_t ownerClass[64] = {};
            if (owner) ::GetClassNameW(owner, ownerClass, 64);
            if (std::wstring(cls) == L"#32770" && ::IsWindowVisible(w) &&
                (std::wstring(ownerClass) == L"TfrmMain" || std::wstring(ownerClass) == L"TfrmModel")) {
                *reinterpret_cast<HWND*>(out) = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// How wide the message box's widest line is in the system's message font, and how wide the
// control that shows the text: a box that breaks lines of its own is narrower than its lines.
// Orvane widens its box just after it comes up: the answer is the first that fits, or the last
// after five seconds.
int BoxFits() {
    HWND box = nullptr, text = nullptr;
    if (!WaitFor([&] {
            return (box = MessageBoxWindow()) != nullptr && (text = ::GetDlgItem(box, 0xFFFF)) != nullptr &&
                   !Text(text).empty();
        }))
        return 1;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, ::GetDpiForWindow(box));
    HFONT font = ::CreateFontIndirectW(&metrics.lfMessageFont);
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font);
    LONG widest = 0, width = 0;
    WaitFor(
        [&] {
            widest = 0;
            std::wstring all = Text(text);
            for (size_t from = 0; from <= all.size();) {
                size_t end = all.find(L'\n', from);
                if (end == std::wstring::npos) end = all.size();
                SIZE size{};
                ::GetTextExtentPoint32W(dc, all.c_str() + from, static_cast<int>(end - from), &size);
                widest = std::max(widest, size.cx);
                from = end + 1;
            }
            RECT r;
            ::GetClientRect(text, &r);
            width = r.right - r.left;
            return widest <= width;
        },
        5000);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    ::DeleteObject(font);
    std::printf("%ld %ld\n", widest, width);
    return 0;
}

// The list view's cell text, read through memory in Orvane's process.
std::wstring CellText(HWND list, HANDLE process, void* remote, int row, int column) {
    struct Block {
        LVITEMW item;
        wchar_t text[512];
    } block{};
    block.item.iSubItem = column;
    block.item.cchTextMax = 512;
    block.item.pszText = reinterpret_cast<Block*>(remote)->text;
    ::WriteProcessMemory(process, remote, &block, sizeof block, nullptr);
    DWORD_PTR n = 0;
    ::SendMessageTimeoutW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 5000, &n);
    ::ReadProcessMemory(process, remote, &block, sizeof block, nullptr);
    return std::wstring(block.text, n);
}

int Grid() {
    HWND list = Control(L"TfrmModel", L"201");
    if (!list) return 1;
    DWORD pid = 0;
    ::GetWindowThreadProcessId(list, &pid);
    HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    void* remote = ::VirtualAllocEx(process, nullptr, 4096, MEM_COMMIT, PAGE_READWRITE);
    int rows = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < rows; ++r) {
        std::wstring line;
        for (int c = 1; c <= 3; ++c) line += (c > 1 ? L"\t" : L"") + CellText(list, process, remote, r, c);
        Print(line + L"\n");
    }
    ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    ::CloseHandle(process);
    return 0;
}

int Viewer(const std::wstring& title) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_DESTROY) ::PostQuitMessage(0);
        return ::DefWindowProcW(w, m, wp, lp);
    };
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"StandInViewer";
    ::RegisterClassW(&wc);
    HWND w = ::CreateWindowW(L"StandInViewer", title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                             wc.hInstance, nullptr);
    ::ShowWindow(w, SW_SHOWNOACTIVATE);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) ::DispatchMessageW(&msg);
    return 0;
}

int Shot(const std::wstring& file, const std::wstring& cls) {
    HWND w = Find(cls);
    if (!w) return 1;
    // The client area: with no window manager on the display nobody draws the title bar.
    RECT r;
    ::GetClientRect(w, &r);
    ::MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&r), 2);
    int width = r.right - r.left, height = r.bottom - r.top;
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(mem, bitmap);
    ::BitBlt(mem, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    ::GdiFlush();
    DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u, size = stride * static_cast<DWORD>(height);
    BITMAPFILEHEADER head{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + size), 0, 0,
                          sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    HANDLE f = ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n;
    ::WriteFile(f, &head, sizeof head, &n, nullptr);
    ::WriteFile(f, &info.bmiHeader, sizeof info.bmiHeader, &n, nullptr);
    ::WriteFile(f, bits, size, &n, nullptr);
    ::CloseHandle(f);
    ::SelectObject(mem, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    return 0;
}

void PressKey(HWND w, WPARAM vk) {
    ::PostMessageW(w, WM_KEYDOWN, vk, 1);
    ::PostMessageW(w, WM_KEYUP, vk, 0xC0000001);
}

// The control that has the keyboard focus in the window's thread.
HWND Focused(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

// Alt held while the letter goes down and up, as the keyboard sends it: the message loop's
// TranslateMessage makes the WM_SYSCHAR the dialog manager looks for.
void PressAlt(HWND w, wchar_t letter) {
    WPARAM vk = static_cast<WPARAM>(::towupper(letter));
    LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC)) << 16;
    constexpr LPARAM kAltDown = 1 << 29;
    ::PostMessageW(w, WM_SYSKEYDOWN, vk, 1 | scan | kAltDown);
    ::PostMessageW(w, WM_SYSKEYUP, vk, 1 | scan | kAltDown | (LPARAM{3} << 30));
}

// A dialog of Orvane's with the title (the file dialog, a message box).
HWND DialogTitled(const std::wstring& title) {
    struct Search {
        const std::wstring& title;
        HWND found;
    } search{title, nullptr};
    ::EnumWindows(
        [](HWND w, LPARAM out) -> BOOL {
            auto* s = reinterpret_cast<Search*>(out);
            HWND owner = ::GetWindow(w, GW_OWNER);
            wchar_t ownerClass[64] = {};
            if (owner) ::GetClassNameW(owner, ownerClass, 64);
            if (::IsWindowVisible(w) && Text(w) == s->title && std::wstring(ownerClass) == L"TfrmMain") {
                s->found = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

int main() {
    ::_setmode(::_fileno(stdout), _O_BINARY);
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    std::vector<std::wstring> a(argv, argv + argc);
    auto has = [&](size_t n) { return a.size() >= n + 2; };
    if (a.size() < 2) return 2;
    const std::wstring& c = a[1];
    if (c == L"wait" && has(1)) return WaitFor([&] { return Find(a[2]) != nullptr; }) ? 0 : 1;
    if (c == L"gone" && has(1)) return WaitFor([&] { return Find(a[2]) == nullptr; }) ? 0 : 1;
    if (c == L"rect" && has(1)) {
        HWND w = Find(a[2]);
        RECT r;
        if (!w || !::GetWindowRect(w, &r)) return 1;
        std::printf("%ld %ld %ld %ld %d %d\n", r.left, r.top, r.right - r.left, r.bottom - r.top,
                    ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
        return 0;
    }
    if (c == L"caption" && has(1)) {
        HWND w = Find(a[2]);
        if (!w) return 1;
        Print(Text(w));
        return 0;
    }
    if (c == L"text" && has(2)) {
        HWND w = Control(a[2], a[3]);
        if (!w) return 1;
        Print(Text(w));
        return 0;
    }
    if (c == L"enabled" && has(2)) {
        HWND w = Control(a[2], a[3]);
        if (!w) return 1;
        std::printf("%d\n", ::IsWindowEnabled(w) ? 1 : 0);
        return 0;
    }
    if (c == L"settext" && has(3)) {
        HWND w = Control(a[2], a[3]);
        DWORD_PTR n;
        return w && ::SendMessageTimeoutW(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(a[4].c_str()), SMTO_ABORTIFHUNG,
                                          5000, &n)
                   ? 0
                   : 1;
    }
    if (c == L"click" && has(2)) {
        HWND w = Control(a[2], a[3]);
        return w && ::PostMessageW(w, BM_CLICK, 0, 0) ? 0 : 1;
    }
    if (c == L"key" && has(3)) {
        HWND w = Control(a[2], a[3]);
        if (!w) return 1;
        PressKey(w, std::stoi(a[4]));
        return 0;
    }
    if (c == L"focus" && has(1)) {
        HWND w = Find(a[2]);
        if (!w) return 1;
        std::printf("%d\n", ::GetDlgCtrlID(Focused(w)));
        return 0;
    }
    if (c == L"alt" && has(2)) {
        HWND w = Find(a[2]);
        HWND at = w ? Focused(w) : nullptr;
        if (!at || a[3].empty()) return 1;
        PressAlt(at, a[3][0]);
        return 0;
    }
    if (c == L"dialog" && has(1)) return WaitFor([&] { return DialogTitled(a[2]) != nullptr; }) ? 0 : 1;
    if (c == L"dismiss" && has(1)) {
        HWND d = DialogTitled(a[2]);
        return d && ::PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0) ? 0 : 1;
    }
    if (c == L"move" && has(3)) {
        HWND w = Find(a[2]);
        return w && ::SetWindowPos(w, nullptr, std::stoi(a[3]), std::stoi(a[4]), 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)
                   ? 0
                   : 1;
    }
    if (c == L"close" && has(1)) {
        HWND w = Find(a[2]);
        return w && ::PostMessageW(w, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    if (c == L"box") {
        HWND box = nullptr;
        // Wine shows the box before it has set its title and text: both are waited for too.
        if (!WaitFor([&] {
                return (box = MessageBoxWindow()) != nullptr && !Text(box).empty() &&
                       !Text(::GetDlgItem(box, 0xFFFF)).empty();
            }))
            return 1;
        Print(Text(box) + L"\n" + Text(::GetDlgItem(box, 0xFFFF)));
        return 0;
    }
    if (c == L"answer" && has(1)) {
        HWND box = MessageBoxWindow();
        int button = std::stoi(a[2]);
        return box && ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                                     reinterpret_cast<LPARAM>(::GetDlgItem(box, button)))
                   ? 0
                   : 1;
    }
    if (c == L"boxfits") return BoxFits();
    if (c == L"grid") return Grid();
    if ((c == L"cell" || c == L"type") && has(1)) {
        HWND list = Control(L"TfrmModel", L"201");
        HWND editor = nullptr;
        if (!list ||
            !WaitFor([&] { return (editor = ::FindWindowExW(list, nullptr, L"Edit", nullptr)) != nullptr; }, 5000))
            return 1;
        if (c == L"type") {
            for (wchar_t ch : a[2]) ::PostMessageW(editor, WM_CHAR, ch, 1);
            return 0;
        }
        DWORD_PTR n;
        ::SendMessageTimeoutW(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(a[2].c_str()), SMTO_ABORTIFHUNG, 5000,
                              &n);
        PressKey(editor, has(2) && a[3] == L"tab" ? VK_TAB : VK_RETURN);
        return 0;
    }
    if (c == L"viewer" && has(1)) return Viewer(a[2]);
    if (c == L"shot" && has(2)) return Shot(a[2], a[3]);
    return 2;
}

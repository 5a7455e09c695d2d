#include "platform_win32.h"

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "process_start.h"
#include "utf8.h"
#include "window_sweep.h"

namespace {

constexpr size_t kKeptErrorBytes = 4096;  // enough for the reason, not a flood
constexpr DWORD kWaitStep = 50;           // ms between two looks at the window's messages

struct Handle {
    HANDLE h = nullptr;
    ~Handle() {
        if (h && h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    }
};

void PumpMessages() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));  // for the main loop, once the wait is over
            return;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// The window's messages handled for `ms` milliseconds.
void KeepAnswering(DWORD ms) {
    const ULONGLONG until = ::GetTickCount64() + ms;
    for (ULONGLONG now; (now = ::GetTickCount64()) < until;) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(until - now, kWaitStep)),
                                    QS_ALLINPUT);
        PumpMessages();
    }
}

// What is waiting in the pipe, appended to `kept` (only its last bytes are kept).
void Drain(HANDLE pipe, std::string& kept) {
    DWORD available = 0;
    while (::PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
        char buffer[4096];
        DWORD got = 0;
        if (!::ReadFile(pipe, buffer, std::min<DWORD>(available, sizeof buffer), &got, nullptr) || got == 0) return;
        kept.append(buffer, got);
        if (kept.size() > kKeptErrorBytes) kept.erase(0, kept.size() - kKeptErrorBytes);
    }
}

// Text in the system's ANSI code page (CP932 on Japanese Windows) as UTF-8.
std::string FromAnsi(const std::string& bytes) {
    int n = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), n);
    return U(wide);
}

}  // namespace

std::wstring CommandLineFor(const std::wstring& program, const std::vector<std::wstring>& arguments) {
    std::wstring line = L"\"" + program + L"\"";
    for (const std::wstring& a : arguments) {
        line += L' ';
        if (!a.empty() && a.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
            line += a;
            continue;
        }
        // Backslashes count only before a quote: doubled there, and before the closing quote.
        line += L'"';
        size_t backslashes = 0;
        for (wchar_t c : a) {
            if (c == L'\\') {
                ++backslashes;
                continue;
            }
            line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
            backslashes = 0;
            line += c;
        }
        line.append(backslashes * 2, L'\\');
        line += L'"';
    }
    return line;
}

std::string VersionValue(const std::string& exePath, const wchar_t* key) {
    std::wstring path = W(exePath);
    DWORD ignored = 0;
    DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) return {};
    std::vector<char> data(size);
    if (!::GetFileVersionInfoW(path.c_str(), 0, size, data.data())) return {};
    DWORD* translation = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                          &length) ||
        length < sizeof(DWORD))
        return {};
    wchar_t query[64];
    std::swprintf(query, 64, L"\\StringFileInfo\\%04X%04X\\%ls", LOWORD(*translation), HIWORD(*translation), key);
    wchar_t* value = nullptr;
    if (!::VerQueryValueW(data.data(), query, reinterpret_cast<void**>(&value), &length) || length == 0) return {};
    return U(std::wstring_view(value, length - 1));
}

std::string WinSystem::ExecutablePath() const {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            return U(path);
        }
        path.resize(path.size() * 2);
    }
}

std::string WinSystem::VersionText() const { return VersionValue(ExecutablePath(), L"FileVersion"); }
std::string WinSystem::CompanyText() const { return VersionValue(ExecutablePath(), L"CompanyName"); }

launcher::Size WinSystem::PrimaryScreenSize() const {
    return {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

bool WinSystem::IsFile(const std::string& path) const {
    if (path.empty()) return false;
    DWORD a = ::GetFileAttributesW(win32::LongPath(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool WinSystem::IsWritableFolder(const std::string& path) const {
    DWORD a = ::GetFileAttributesW(win32::LongPath(path).c_str());
    if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY)) return false;
    // Permissions on Windows are a matter of the folder's rules and the user's rights: a file
    // made and gone again answers for both.
    std::wstring probe = win32::LongPath(path + "\\.orvane-probe-" + std::to_string(::GetCurrentProcessId()));
    HANDLE f = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(f);
    return true;
}

std::string WinSystem::DocumentsFolder() const {
    PWSTR path = nullptr;
    std::string folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &path))) folder = U(path);
    ::CoTaskMemFree(path);
    if (folder.empty() && SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Profile, 0, nullptr, &path))) {
        folder = U(path);
        ::CoTaskMemFree(path);
    }
    return folder;
}

launcher::RunOutcome WinSystem::RunAndWait(const std::string& program, const std::vector<std::string>& arguments) {
    launcher::RunOutcome outcome;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    Handle readEnd, writeEnd, nul;
    if (!::CreatePipe(&readEnd.h, &writeEnd.h, &inherit, 0)) return outcome;
    ::SetHandleInformation(readEnd.h, HANDLE_FLAG_INHERIT, 0);
    nul.h = ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                          OPEN_EXISTING, 0, nullptr);

    std::wstring exe = W(program);
    std::vector<std::wstring> wide;
    for (const std::string& a : arguments) wide.push_back(W(a));
    std::wstring line = CommandLineFor(exe, wide);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    start.wShowWindow = SW_HIDE;
    start.hStdInput = nul.h;
    start.hStdOutput = nul.h;
    start.hStdError = writeEnd.h;
    PROCESS_INFORMATION process{};
    // A start that fails for a moment (common/process_start.h) is tried again while the window
    // keeps answering; one that still fails is the core's "could not be started".
    if (!win32::StartProcess(exe.c_str(), line, true, CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, start, process,
                             KeepAnswering))
        return outcome;
    outcome.started = true;
    Handle processHandle{process.hProcess}, thread{process.hThread};
    ::CloseHandle(writeEnd.h);  // the child holds its own: the pipe ends when the child does
    writeEnd.h = nullptr;

    std::string errors;
    // The window paints and answers while the conversion runs; the core has disabled its actions.
    for (;;) {
        DWORD woke = ::MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, kWaitStep, QS_ALLINPUT);
        Drain(readEnd.h, errors);
        if (woke == WAIT_OBJECT_0) break;
        // A failed wait is no end of the converter: only its handle says when it has ended.
        if (woke == WAIT_FAILED && ::WaitForSingleObject(process.hProcess, kWaitStep) != WAIT_TIMEOUT) break;
        PumpMessages();
    }
    Drain(readEnd.h, errors);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    // An exception that ended the process leaves its status code (0xC0000005 and the like).
    outcome.crashed = code >= 0xC0000000u;
    outcome.exitCode = static_cast<int>(code);
    outcome.errorOutput = utf8::IsValid(errors) ? errors : FromAnsi(errors);
    return outcome;
}

bool WinSystem::OpenDocument(const std::string& path) {
    std::wstring file = W(path);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.hwnd = owner_;
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.nShow = SW_SHOWNORMAL;
    ::ShellExecuteExW(&info);
    bool started = reinterpret_cast<INT_PTR>(info.hInstApp) > 32;
    if (info.hProcess) ::CloseHandle(info.hProcess);
    return started;
}

namespace {

BOOL CALLBACK CollectWindow(HWND window, LPARAM into) {
    // The title as far as the sweep searches it; a longer one is cut.
    wchar_t title[launcher::kMaxTitle + 1];
    int n = ::GetWindowTextW(window, title, static_cast<int>(std::size(title)));
    auto* list = reinterpret_cast<std::vector<launcher::TopWindow>*>(into);
    list->push_back(
        {reinterpret_cast<launcher::WindowId>(window), U(std::wstring_view(title, static_cast<size_t>(n)))});
    return TRUE;
}

}  // namespace

std::vector<launcher::TopWindow> WinSystem::TopLevelWindows() {
    std::vector<launcher::TopWindow> list;
    ::EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&list));
    return list;
}

void WinSystem::AskToClose(launcher::WindowId id) { ::PostMessageW(reinterpret_cast<HWND>(id), WM_CLOSE, 0, 0); }

void WinSystem::BringToFront(HWND window) {
    if (::IsIconic(window)) ::ShowWindow(window, SW_RESTORE);
    ::SetForegroundWindow(window);
    constexpr UINT kStay = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kStay);
    ::SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, kStay);
}

// What the Windows tests need done from inside Windows, under Wine: a Windows program of its own,
// cross-compiled, never part of the ZIP.
//   win_helper record FILE...        the PDF association's stand-in: appends its arguments (unit
//                                    separator after each, one line a start) to %TESSVIK_OPENED_LOG%,
//                                    names inside the current folder made relative to it
//   win_helper hold FILE SHARE READY holds FILE open for reading, sharing what SHARE names (r, w, d
//                                    or -), writes READY once it holds it, then waits to be killed
//   win_helper lock FILE READY       takes the settings lock on FILE as the converter does (one
//                                    byte far past the end), writes READY, waits to be killed
//   win_helper attrib FILE +H|+R|-R  sets or clears the hidden or read-only attribute
//   win_helper attrs FILE            prints H and R for the attributes FILE has
//   win_helper desktop               brings up Wine's desktop process and keeps it up until killed
//   win_helper                       does nothing: the floor of a start under Wine
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Narrow(const std::wstring& w) {
    int n = ::WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr, nullptr);
    return out;
}

int Record(const std::vector<std::wstring>& args) {
    wchar_t log[32768];
    if (!::GetEnvironmentVariableW(L"TESSVIK_OPENED_LOG", log, 32768)) return 2;
    wchar_t cwd[32768];
    std::wstring here(cwd, ::GetCurrentDirectoryW(32768, cwd));
    if (!here.empty() && here.back() != L'\\') here += L'\\';
    std::string line;
    for (size_t i = 2; i < args.size(); ++i) {
        std::wstring a = args[i];
        if (_wcsnicmp(a.c_str(), here.c_str(), here.size()) == 0) a = a.substr(here.size());
        line += Narrow(a) + '\037';
    }
    line += '\n';
    HANDLE f =
        ::CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return 3;
    DWORD n;
    ::WriteFile(f, line.data(), static_cast<DWORD>(line.size()), &n, nullptr);
    ::CloseHandle(f);
    return 0;
}

int Hold(const std::vector<std::wstring>& args) {
    DWORD share = 0;
    for (wchar_t c : args[3]) {
        if (c == L'r') share |= FILE_SHARE_READ;
        if (c == L'w') share |= FILE_SHARE_WRITE;
        if (c == L'd') share |= FILE_SHARE_DELETE;
    }
    HANDLE f = ::CreateFileW(args[2].c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return 3;
    HANDLE ready = ::CreateFileW(args[4].c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ::CloseHandle(ready);
    ::Sleep(120000);
    return 0;
}

int Lock(const std::vector<std::wstring>& args) {
    HANDLE f = ::CreateFileW(args[2].c_str(), GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS, 0, nullptr);
    OVERLAPPED at{};
    at.OffsetHigh = 0x7FFFFFFF;
    if (f == INVALID_HANDLE_VALUE || !::LockFileEx(f, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at)) return 3;
    HANDLE ready = ::CreateFileW(args[3].c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ::CloseHandle(ready);
    ::Sleep(120000);
    return 0;
}

int Attrib(const std::vector<std::wstring>& args) {
    DWORD a = ::GetFileAttributesW(args[2].c_str());
    if (a == INVALID_FILE_ATTRIBUTES) return 3;
    const std::wstring& what = args[3];
    DWORD bit = what[1] == L'H' ? FILE_ATTRIBUTE_HIDDEN : FILE_ATTRIBUTE_READONLY;
    a = what[0] == L'+' ? (a | bit) : (a & ~bit);
    return ::SetFileAttributesW(args[2].c_str(), a) ? 0 : 4;
}

int Attrs(const std::vector<std::wstring>& args) {
    DWORD a = ::GetFileAttributesW(args[2].c_str());
    if (a == INVALID_FILE_ATTRIBUTES) return 3;
    std::printf("%s%s\n", (a & FILE_ATTRIBUTE_HIDDEN) ? "H" : "", (a & FILE_ATTRIBUTE_READONLY) ? "R" : "");
    return 0;
}

}  // namespace

int main() {
    ::_setmode(::_fileno(stdout), _O_BINARY);
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    std::vector<std::wstring> args(argv, argv + argc);
    if (args.size() < 2) return 0;
    if (args[1] == L"record") return Record(args);
    if (args[1] == L"desktop") {
        ::GetDesktopWindow();
        ::Sleep(INFINITE);
    }
    if (args[1] == L"hold" && args.size() == 5) return Hold(args);
    if (args[1] == L"lock" && args.size() == 4) return Lock(args);
    if (args[1] == L"attrib" && args.size() == 4) return Attrib(args);
    if (args[1] == L"attrs" && args.size() == 3) return Attrs(args);
    return 2;
}

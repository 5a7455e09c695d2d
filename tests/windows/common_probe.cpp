// The Windows helpers of common/ called one by one under Wine, where the programs cannot reach
// them with every kind of name or make their failures happen: a Windows program of the tests,
// built from those sources, never part of the ZIP.
//   common_probe paths PATH...   prints, one line a path: its folder, its name, and the two joined
//                                again, separated by tabs
//   common_probe sweep TARGET    removes the leftover temporaries of TARGET's gone writers
//   common_probe start EXE HOLD  starts EXE (and waits for it), while HOLD ("held" or "free") says
//                                whether the file is held open for writing until the first wait
//                                between two attempts; prints "started" or "failed ERROR", and
//                                the number of waits
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "file_paths.h"
#include "process_start.h"
#include "temporary_files.h"
#include "win32_io.h"

namespace {

int Start(const std::string& exe, bool held) {
    const std::wstring program = win32::Widen(exe);
    // As a copy that is still being written holds it.
    HANDLE hold = held ? ::CreateFileW(program.c_str(), GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr)
                       : INVALID_HANDLE_VALUE;
    if (held && hold == INVALID_HANDLE_VALUE) return 3;
    int waits = 0;
    auto wait = [&](DWORD ms) {
        ++waits;
        if (hold != INVALID_HANDLE_VALUE) ::CloseHandle(hold);
        hold = INVALID_HANDLE_VALUE;
        ::Sleep(ms);
    };
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION process{};
    if (!win32::StartProcess(program.c_str(), L"\"" + program + L"\"", false, CREATE_NO_WINDOW, start, process, wait)) {
        std::printf("failed %lu, %d waits\n", ::GetLastError(), waits);
        if (hold != INVALID_HANDLE_VALUE) ::CloseHandle(hold);
        return 0;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    std::printf("started, %d waits\n", waits);
    return 0;
}

}  // namespace

int main() {
    ::_setmode(::_fileno(stdout), _O_BINARY);
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) args.push_back(win32::Narrow(argv[i]));
    if (args.size() < 3) return 2;
    try {
        if (args[1] == "paths") {
            for (size_t i = 2; i < args.size(); ++i) {
                const std::string folder = files::FolderOf(args[i]), name = files::NameOf(args[i]);
                std::printf("%s\t%s\t%s\n", folder.c_str(), name.c_str(), files::JoinPath(folder, name).c_str());
            }
            return 0;
        }
        if (args[1] == "sweep" && args.size() == 3) {
            files::RemoveLeftoverTemporaries(args[2]);
            return 0;
        }
        if (args[1] == "start" && args.size() == 4) return Start(args[2], args[3] == "held");
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        return 1;
    }
    return 2;
}

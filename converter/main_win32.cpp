// The Windows entry point: the command line as UTF-16 from the system, UTF-8 from here on.
// windows.h before the headers that build on it.
#include "win32_io.h"

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ascii_case.h"
#include "command_line.h"
#include "working_folder.h"

// The C runtime's own argv is not used: no wildcard expansion for it.
int _CRT_glob = 0;

int main() {
    // No "insert a disk" or "cannot open" dialog boxes from the system for a command-line tool.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // What callers parse is the same bytes as on Linux: "\n" stays one byte.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);

    int argc = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    std::vector<std::string> args;
    for (int i = 0; wide && i < argc; ++i) args.push_back(win32::Narrow(wide[i]));
    ::LocalFree(wide);
    // The usage line names the program as typed, without its ".exe".
    if (!args.empty() && args[0].size() > 4 && ascii::EqualNoCase(args[0].substr(args[0].size() - 4), ".exe"))
        args[0].resize(args[0].size() - 4);

    EnterWorkingFolder(args);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return RunTessvik(static_cast<int>(args.size()), argv.data());
}

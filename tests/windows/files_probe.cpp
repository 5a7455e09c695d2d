// The Windows file helpers of common/ called one by one under Wine, where the converter alone
// cannot reach them with every kind of name: a Windows program of the tests, built from those
// sources, never part of the ZIP.
//   files_probe paths PATH...       prints, one line a path: its folder, its name, and the two
//                                   joined again, separated by tabs
//   files_probe sweep TARGET        removes the leftover temporaries of TARGET's gone writers
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "file_paths.h"
#include "temporary_files.h"
#include "win32_io.h"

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
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        return 1;
    }
    return 2;
}

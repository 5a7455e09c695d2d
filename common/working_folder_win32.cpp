/*
 * Chooses the working folder on Windows before the run opens Tessvik.ini. EnterWorkingFolder tests
 * the current folder, then the program folder, then the user folder, and seeds the user folder
 * from the program folder. Argument names are made absolute before the folder changes, since
 * afterwards a relative name would resolve against the new folder.
 */
#include "working_folder.h"

#include "atomic_file.h"
#include "file_paths.h"
#include "file_read.h"
#include "settings_text.h"
#include "user_folder.h"
#include "win32_io.h"

namespace {

// Copies the installation's file when the user's folder has none; never replaces one.
void Seed(const std::string& from, const std::string& to, const char* name) {
    // A file already in the user's folder, even an old one, is left as it is.
    if (files::IsRegularFile(files::JoinPath(to, name))) return;
    try {
        if (auto bytes = files::ReadIfExists(files::JoinPath(from, name), settingsfile::kMaxSettingsBytes))
            files::ReplaceFile(files::JoinPath(to, name), *bytes);
    } catch (const std::exception&) {
        // The run reports a missing or unreadable file itself.
    }
}

std::string Absolute(const std::string& name) {
    if (name.empty()) return name;
    const std::wstring wide = win32::Widen(name);
    DWORD n = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (n == 0) return name;
    std::wstring full(n, L'\0');
    full.resize(::GetFullPathNameW(wide.c_str(), n, full.data(), nullptr));
    return win32::Narrow(full);
}

// The input names and the value of -o/--output in every spelling the converter accepts; options
// and flags pass unchanged.
void MakeNamesAbsolute(std::vector<std::string>& args) {
    bool valueNext = false, onlyNames = false;
    // Index 0 is the program name and is never rewritten.
    for (size_t i = 1; i < args.size(); ++i) {
        std::string& arg = args[i];
        if (valueNext || onlyNames) {
            arg = Absolute(arg);
            valueNext = false;
        } else if (arg == "--") {
            onlyNames = true;
        } else if (arg == "-o" || arg == "--output") {
            valueNext = true;
        } else if (arg.rfind("--output=", 0) == 0) {
            // 9 is the length of "--output=", so only the value after it is made absolute.
            arg = "--output=" + Absolute(arg.substr(9));
        } else if (arg.rfind("-o", 0) == 0) {
            arg = "-o" + Absolute(arg.substr(2));
        } else if (arg.rfind("-", 0) != 0) {
            arg = Absolute(arg);
        }
    }
}

}  // namespace

void EnterWorkingFolder(std::vector<std::string>& args) {
    if (files::IsRegularFile("Tessvik.ini")) return;
    const std::string program = files::ProgramFolder();
    if (program.empty()) return;
    std::string folder = program;
    const files::ReplaceCheck check = files::CheckReplace(files::JoinPath(program, "Tessvik.ini"));
    // Ok and FileNotWritable keep the program folder; every other result of CheckReplace moves the
    // run to the user folder.
    if (check != files::ReplaceCheck::Ok && check != files::ReplaceCheck::FileNotWritable) {
        folder = userfolder::Path();
        if (folder.empty()) return;
        ::CreateDirectoryW(win32::LongPath(folder).c_str(), nullptr);
        Seed(program, folder, "Tessvik.ini");
        Seed(program, folder, "JichitaiCode.txt");
    }
    MakeNamesAbsolute(args);
    ::SetCurrentDirectoryW(win32::Widen(folder).c_str());
}

#include "file_paths.h"

#include <algorithm>

#include "win32_io.h"

namespace files {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Where the name after `from` reaches the next separator (or the end).
size_t PastComponent(const std::string& path, size_t from) {
    while (from < path.size() && !IsSeparator(path[from])) ++from;
    return from;
}

// The length of the root that no folder part may cut: "C:\", "C:", "\", "\\server\share\", and
// the same behind "\\?\" ("\\?\C:\", "\\?\UNC\server\share\", "\\?\Volume{...}\"). The separator
// after a root belongs to it, since "\\?\C:" names the volume and "C:" the drive's current folder.
size_t RootLength(const std::string& path) {
    auto withSeparator = [&](size_t end) { return std::min(end + 1, path.size()); };
    const bool twoSeparators = path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
    if (twoSeparators && path.size() >= 4 && (path[2] == '?' || path[2] == '.') && IsSeparator(path[3])) {
        const std::string rest = path.substr(4);
        if (rest.size() >= 2 && rest[1] == ':') return withSeparator(6);
        if (rest.size() >= 4 && (rest.compare(0, 3, "UNC") == 0 || rest.compare(0, 3, "unc") == 0) &&
            IsSeparator(rest[3]))
            return withSeparator(PastComponent(path, PastComponent(path, 8) + 1));
        return withSeparator(PastComponent(path, 4));
    }
    if (twoSeparators) return withSeparator(PastComponent(path, PastComponent(path, 2) + 1));
    if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
    return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
}

// Where the name after the last separator starts, never inside the root.
size_t NameStart(const std::string& path) {
    const size_t root = RootLength(path);
    const size_t sep = path.find_last_of("/\\");
    return sep != std::string::npos && sep + 1 > root ? sep + 1 : root;
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const size_t start = NameStart(path);
    if (start == 0) return ".";
    // The root keeps its separator; any other folder ends before it.
    return path.substr(0, start == RootLength(path) ? start : start - 1);
}

std::string ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return "";
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    return FolderOf(win32::Narrow(path));
}

std::string NameOf(const std::string& path) {
    std::string name = path.substr(NameStart(path));
    // Windows drops a trailing dot or blank from a name ("x.pdf." is x.pdf); "." and ".." stay.
    if (name.find_first_not_of('.') == std::string::npos) return name;
    return name.substr(0, name.find_last_not_of(". ") + 1);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || IsSeparator(folder.back()) || (folder.size() == 2 && folder[1] == ':')) return folder + name;
    return folder + "\\" + name;
}

// Links are rare on Windows and need a privilege to make; the path is used as it is.
std::string FinalPath(const std::string& path) { return path; }

bool IsRegularFile(const std::string& path) {
    const std::wstring wide = win32::LongPath(path);
    if (wide.rfind(L"\\\\.\\", 0) == 0) return false;  // a device (CON, NUL, COM1...)
    WIN32_FILE_ATTRIBUTE_DATA data;
    return ::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data) &&
           !(data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

}  // namespace files

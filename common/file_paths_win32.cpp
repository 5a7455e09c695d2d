#include "file_paths.h"

#include "win32_io.h"

namespace files {

namespace {

// Where the name after the last separator starts, past a drive letter ("C:name") too.
size_t NameStart(const std::string& path) {
    const size_t sep = path.find_last_of("/\\");
    if (sep != std::string::npos) return sep + 1;
    return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const size_t start = NameStart(path);
    if (start == 0) return ".";
    const size_t sep = start - 1;
    // "C:", "C:\", "\" and "\\server\share\" are roots: their separator stays with them.
    const bool root = path[sep] == ':' || sep == 0 || (sep == 2 && path[1] == ':');
    return path.substr(0, root ? start : sep);
}

std::string NameOf(const std::string& path) {
    std::string name = path.substr(NameStart(path));
    // Windows drops a trailing dot or blank from a name ("x.pdf." is x.pdf); "." and ".." stay.
    if (name.find_first_not_of('.') == std::string::npos) return name;
    return name.substr(0, name.find_last_not_of(". ") + 1);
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

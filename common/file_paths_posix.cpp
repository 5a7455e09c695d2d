/*
 * Splits and joins slash-separated paths, finds the running program through /proc/self/exe, and
 * follows trailing symbolic links one hop at a time. FolderOf, NameOf and JoinPath are the pieces
 * the other functions build on.
 */
#include "file_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "posix_io.h"

namespace files {

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

std::string ProgramFolder() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    // A result that fills the whole buffer may have been cut short, so it is treated as unknown.
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return "";
    path.resize(static_cast<std::size_t>(n));
    return FolderOf(path);
}

std::string FinalPath(const std::string& path) {
    std::string current = path;
    // After 40 hops the chain is taken as a loop.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        // A reported size of 0 falls back to 4096 bytes.
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n <= 0) return current;
        link.resize(static_cast<size_t>(n));
        // A relative target is read from the link's own folder: link /a/b pointing to c/d gives
        // /a/c/d.
        current = link.front() == '/' ? link : JoinPath(FolderOf(current), link);
    }
    FailWith(ELOOP, "cannot follow " + path);
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace files

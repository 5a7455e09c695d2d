#include "temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <random>
#include <string_view>

#include "file_paths.h"

namespace files {

namespace {

const std::string kTempTag = ".~tmp-";

std::string TempPrefix(const std::string& target) { return "." + NameOf(target) + kTempTag; }

bool IsAlnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// The writer's process id when `name` is one of our temporaries of the file with this prefix.
std::optional<pid_t> TempWriter(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    name.remove_prefix(prefix.size());
    auto dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 9 || name.size() != dash + 7) return std::nullopt;
    pid_t pid = 0;
    for (char c : name.substr(0, dash)) {
        if (c < '0' || c > '9') return std::nullopt;
        pid = pid * 10 + (c - '0');
    }
    if (!std::all_of(name.begin() + dash + 1, name.end(), IsAlnum)) return std::nullopt;
    return pid;
}

}  // namespace

int CreateTemporary(const std::string& target, std::string& tmpPath) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Only makes names unlikely to be taken; O_EXCL below is what keeps two writers apart.
    static std::mt19937 random{std::random_device{}()};
    const std::string base = FolderOf(target) + "/" + TempPrefix(target) + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmpPath = base;
        for (int i = 0; i < 6; ++i) tmpPath += kLetters[random() % (sizeof kLetters - 1)];
        int fd = ::open(tmpPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void RemoveLeftoverTemporaries(const std::string& target) {
    const std::string prefix = TempPrefix(target);
    DIR* dir = ::opendir(FolderOf(target).c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        std::optional<pid_t> writer = TempWriter(entry->d_name, prefix);
        if (writer && ::kill(*writer, 0) != 0 && errno == ESRCH) ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace files

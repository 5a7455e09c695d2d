/*
 * The POSIX side of temporaries. Creation retries with new random names up to 100 times while the
 * exclusive create reports EEXIST. Cleanup scans the target's folder for names that
 * TemporaryWriter accepts.
 */
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "file_paths.h"
#include "temporary_files.h"

namespace files {

int CreateTemporary(const std::string& target, std::string& tmpPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmpPath = NewTemporaryName(target, static_cast<unsigned long>(::getpid()));
        int fd = ::open(tmpPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void RemoveLeftoverTemporaries(const std::string& target) {
    const std::string prefix = TemporaryPrefix(target);
    DIR* dir = ::opendir(FolderOf(target).c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        std::optional<unsigned long> writer = TemporaryWriter(entry->d_name, prefix);
        // kill with signal 0 only probes. ESRCH means no such process, so the leftover is removed;
        // EPERM means a process of another user holds that id, and the file stays.
        if (writer && ::kill(static_cast<pid_t>(*writer), 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace files

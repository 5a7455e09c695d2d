#include "settings_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_paths.h"
#include "posix_io.h"
#include "settings_text.h"
#include "temporary_files.h"

namespace settingsfile {

using files::Fail;
using files::FailWith;
using files::FolderOf;

namespace {

// Opens the companion lock file, making it when missing; -1 when the folder cannot take one.
int OpenLockFile(const std::string& lockPath, const std::string& target) {
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
        // Whoever may write the settings file must be able to take the lock later, also after a
        // run as root or under a strict umask: readable by all (it holds nothing) and, made by
        // root, owned like the settings file.
        ::fchmod(fd, 0644);
        struct stat owner {};
        if (::geteuid() == 0 && (::stat(target.c_str(), &owner) == 0 || ::stat(FolderOf(target).c_str(), &owner) == 0))
            (void)!::fchown(fd, owner.st_uid, owner.st_gid);
        return fd;
    }
    if (errno == EACCES || errno == EPERM || errno == EROFS) return -1;
    if (errno != EEXIST) Fail("cannot open " + lockPath);
    fd = ::open(lockPath.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EISDIR || errno == EROFS))
        fd = ::open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP) Fail("the lock file " + lockPath + " is a symbolic link");
        Fail("cannot open " + lockPath);
    }
    if (!files::IsRegular(fd)) {
        ::close(fd);
        FailWith(EINVAL, "the lock file " + lockPath + " is not a regular file");
    }
    return fd;
}

// Tries without blocking until the deadline: a lock held forever must end in a message.
void LockWithin(int fd, std::chrono::milliseconds wait, const std::string& what) {
    LockWait waiting(wait);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            files::CloseKeepingErrno(fd);
            Fail("cannot lock " + what);
        }
        if (!waiting.Pause()) {
            ::close(fd);
            throw LockedByAnother();
        }
    }
}

}  // namespace

WriteLock::WriteLock(const std::string& settingsPath, std::chrono::milliseconds wait) : path_(settingsPath) {
    const std::string target = files::FinalPath(settingsPath);
    const std::string lockPath = LockFilePath(target);
    fd_ = OpenLockFile(lockPath, target);
    std::string locked = lockPath;
    if (fd_ < 0) {
        int folderError = errno;
        fd_ = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) FailWith(folderError, "cannot create " + lockPath);
        if (!files::IsRegular(fd_)) {
            ::close(fd_);
            FailWith(EINVAL, settingsPath + " is not a regular file");
        }
        locked = settingsPath;
    }
    LockWithin(fd_, wait, locked);
    files::RemoveLeftoverTemporaries(target);
}

std::optional<std::string> ReadSettingsFile(const std::string& path) {
    return files::ReadIfExists(path, kMaxSettingsBytes);
}

WriteLock::~WriteLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace settingsfile

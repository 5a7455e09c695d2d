#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "file_paths.h"
#include "file_room.h"
#include "posix_io.h"
#include "temporary_files.h"

namespace files {

namespace {

void SyncFolder(const std::string& target) {
    int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

// For the cases where a new inode would undo what the user set up. Only under the lock, which
// keeps other writers out; room is reserved first, so a full disk fails before anything changes.
void RewriteInPlace(const std::string& target, const std::string& path, std::string_view bytes, Flush flush) {
    int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) Fail("cannot write " + path);
    if (!IsRegular(fd)) {
        ::close(fd);
        FailWith(EINVAL, path + " is not a regular file");
    }
    const auto size = static_cast<off_t>(bytes.size());
    if (!ReserveRoom(fd, size)) {
        CloseKeepingErrno(fd);
        Fail("cannot write " + path);
    }
    bool ok = WriteFully(fd, bytes, 0) && ::ftruncate(fd, size) == 0 && (flush == Flush::No || ::fsync(fd) == 0);
    if (!ok) {
        CloseKeepingErrno(fd);
        Fail("cannot write " + path);
    }
    if (::close(fd) != 0) Fail("cannot write " + path);
}

bool MayWrite(const std::string& target) { return ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0; }

// In a folder with the sticky bit (/tmp) only the file's or the folder's owner may rename over a
// file, however writable the file itself is.
bool StickyFolderKeepsIt(const std::string& target, const struct stat& file) {
    struct stat folder {};
    if (::stat(FolderOf(target).c_str(), &folder) != 0 || !(folder.st_mode & S_ISVTX)) return false;
    const uid_t me = ::geteuid();
    return me != 0 && file.st_uid != me && folder.st_uid != me;
}

}  // namespace

void ReplaceFile(const std::string& path, std::string_view bytes, Flush flush, InPlace inPlace) {
    const std::string target = FinalPath(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) Fail("cannot write " + path);
    if (exists && !S_ISREG(old.st_mode))
        FailWith(S_ISDIR(old.st_mode) ? EISDIR : EINVAL, path + " is not a regular file");
    // A file the user made read-only stays as it is, although the folder would allow the rename.
    if (exists && !MayWrite(target)) Fail("cannot write " + path);
    const bool locked = exists && inPlace == InPlace::UnderLock;
    if (locked && old.st_nlink > 1) return RewriteInPlace(target, path, bytes, flush);

    std::string tmp;
    int fd = CreateTemporary(target, tmp);
    if (fd < 0) {
        if (locked && (errno == EACCES || errno == EPERM)) return RewriteInPlace(target, path, bytes, flush);
        Fail("cannot create a temporary file beside " + path);
    }
    auto giveUp = [&](int error) {
        ::close(fd);
        ::unlink(tmp.c_str());
        FailWith(error, "cannot write " + path);
    };
    if (!WriteFully(fd, bytes)) giveUp(errno);
    if (exists) {
        struct stat made {};
        if (::fstat(fd, &made) != 0) giveUp(errno);
        if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
            if (locked) {
                ::close(fd);
                ::unlink(tmp.c_str());
                return RewriteInPlace(target, path, bytes, flush);
            }
            // An output file handed over by its owner: the new one is the writer's, as any file
            // they make.
        }
        // After the owner: changing the owner clears the set-id bits.
        if (::fchmod(fd, old.st_mode & 07777) != 0) giveUp(errno);
    }
    if (flush == Flush::ToDisk && ::fsync(fd) != 0) giveUp(errno);
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(tmp.c_str());
        FailWith(error, "cannot write " + path);
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        int error = errno;
        ::unlink(tmp.c_str());
        FailWith(error, "cannot write " + path);
    }
    if (flush == Flush::ToDisk) SyncFolder(target);
}

ReplaceCheck CheckReplace(const std::string& path) {
    std::string target;
    try {
        target = FinalPath(path);
    } catch (const std::system_error&) {
        return ReplaceCheck::Failed;
    }
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return ReplaceCheck::NotARegularFile;
        if (!MayWrite(target) || StickyFolderKeepsIt(target, st)) return ReplaceCheck::FileNotWritable;
    } else if (errno == ENOTDIR) {
        return ReplaceCheck::FolderMissing;
    } else if (errno != ENOENT) {
        return ReplaceCheck::Failed;
    }
    std::string tmp;
    int fd = CreateTemporary(target, tmp);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM || errno == EROFS) return ReplaceCheck::FolderNotWritable;
        if (errno == ENOENT || errno == ENOTDIR) return ReplaceCheck::FolderMissing;
        return ReplaceCheck::Failed;
    }
    ::close(fd);
    ::unlink(tmp.c_str());
    return ReplaceCheck::Ok;
}

}  // namespace files

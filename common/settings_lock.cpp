#include "settings_lock.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <linux/falloc.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <random>
#include <system_error>
#include <thread>
#include <vector>

namespace settingsfile {

LockedByAnother::LockedByAnother() : std::runtime_error("the settings file is locked by another program") {}

namespace {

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

[[noreturn]] void Fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

[[noreturn]] void FailWith(int error, const std::string& what) {
    errno = error;
    Fail(what);
}

void CloseKeepingErrno(int fd) {
    int saved = errno;
    ::close(fd);
    errno = saved;
}

bool WriteFully(int fd, std::string_view bytes, off_t at = -1) {
    while (!bytes.empty()) {
        ssize_t n = at < 0 ? ::write(fd, bytes.data(), bytes.size()) : ::pwrite(fd, bytes.data(), bytes.size(), at);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
        if (at >= 0) at += n;
    }
    return true;
}

// --- Temporary files ---------------------------------------------------------------------------
// ".<name>.~tmp-<pid>-<six letters>": a name no user gives a file, carrying the writer's process
// id, so that a leftover is removed only when it is provably a temporary of a writer that is gone.
// A user's own ".Tessvik.ini.backup" never matches.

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

// Creates the temporary with mode 0666, so that the umask (and a folder's default ACL) decides a
// new file's permissions exactly as for any file the user makes. Returns -1 with errno set.
int CreateTemporary(const std::string& target, std::string& tmpPath) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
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

// A writer killed between creating its temporary file and renaming it leaves that file behind;
// without this they would pile up, one per killed run. Only our own temporaries of this file whose
// writer no longer runs are removed.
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

// --- Which files this process holds the lock of ------------------------------------------------

// The folder's device and inode and the name: the same file however the path is spelled.
std::optional<std::string> PlaceOf(const std::string& target) {
    struct stat st {};
    if (::stat(FolderOf(target).c_str(), &st) != 0) return std::nullopt;
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + "/" + NameOf(target);
}

std::mutex g_lockedMutex;
std::vector<std::string> g_locked;

bool HoldsLock(const std::string& target) {
    std::optional<std::string> place = PlaceOf(target);
    std::lock_guard<std::mutex> guard(g_lockedMutex);
    return place && std::find(g_locked.begin(), g_locked.end(), *place) != g_locked.end();
}

// --- The lock ----------------------------------------------------------------------------------

bool IsRegular(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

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
    if (!IsRegular(fd)) {
        ::close(fd);
        FailWith(EINVAL, "the lock file " + lockPath + " is not a regular file");
    }
    return fd;
}

// Tries without blocking until the deadline: a lock held forever must end in a message.
void LockWithin(int fd, std::chrono::milliseconds wait, const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::milliseconds(1);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            CloseKeepingErrno(fd);
            Fail("cannot lock " + what);
        }
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            ::close(fd);
            throw LockedByAnother();
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

// --- Writing -----------------------------------------------------------------------------------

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
    if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS) {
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

}  // namespace

std::string FinalPath(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n <= 0) return current;
        link.resize(static_cast<size_t>(n));
        current = link.front() == '/' ? link : FolderOf(current) + "/" + link;
    }
    FailWith(ELOOP, "cannot follow " + path);
}

WriteLock::WriteLock(const std::string& settingsPath, std::chrono::milliseconds wait) {
    const std::string target = FinalPath(settingsPath);
    const std::string lockPath = FolderOf(target) + "/." + NameOf(target) + ".lock";
    fd_ = OpenLockFile(lockPath, target);
    std::string locked = lockPath;
    if (fd_ < 0) {
        int folderError = errno;
        fd_ = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) FailWith(folderError, "cannot create " + lockPath);
        if (!IsRegular(fd_)) {
            ::close(fd_);
            FailWith(EINVAL, settingsPath + " is not a regular file");
        }
        locked = settingsPath;
    }
    LockWithin(fd_, wait, locked);
    if (std::optional<std::string> place = PlaceOf(target)) {
        place_ = *place;
        std::lock_guard<std::mutex> guard(g_lockedMutex);
        g_locked.push_back(place_);
    }
    RemoveLeftoverTemporaries(target);
}

WriteLock::~WriteLock() {
    if (!place_.empty()) {
        std::lock_guard<std::mutex> guard(g_lockedMutex);
        auto it = std::find(g_locked.begin(), g_locked.end(), place_);
        if (it != g_locked.end()) g_locked.erase(it);
    }
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

std::optional<std::string> ReadAll(const std::string& path) {
    try {
        return ReadIfExists(path);
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

std::optional<std::string> ReadIfExists(const std::string& path) {
    // Non-blocking, so that a FIFO of that name cannot hold the run at the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        Fail("cannot open " + path);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        CloseKeepingErrno(fd);
        Fail("cannot read " + path);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        FailWith(S_ISDIR(st.st_mode) ? EISDIR : EINVAL, path + " is not a regular file");
    }
    auto tooLarge = [&] {
        ::close(fd);
        FailWith(EFBIG, path + " is larger than 64 MiB");
    };
    if (static_cast<unsigned long long>(st.st_size) > kMaxSettingsBytes) tooLarge();
    std::string bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            CloseKeepingErrno(fd);
            Fail("cannot read " + path);
        }
        bytes.append(buffer, static_cast<size_t>(n));
        if (bytes.size() > kMaxSettingsBytes) tooLarge();  // it grew while being read
    }
    ::close(fd);
    return bytes;
}

void ReplaceFile(const std::string& path, std::string_view bytes, Flush flush) {
    const std::string target = FinalPath(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) Fail("cannot write " + path);
    if (exists && !S_ISREG(old.st_mode)) FailWith(S_ISDIR(old.st_mode) ? EISDIR : EINVAL, path + " is not a regular file");
    // A file the user made read-only stays as it is, although the folder would allow the rename.
    if (exists && !MayWrite(target)) Fail("cannot write " + path);
    const bool locked = exists && HoldsLock(target);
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
        if (!MayWrite(target)) return ReplaceCheck::FileNotWritable;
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

}  // namespace settingsfile

#pragma once
// The one way either program writes the shared settings file: take an exclusive advisory lock,
// read the file afresh, change the copy, write it through a temporary file in the same folder and
// rename that over the old one. Readers never see a torn file and no writer undoes another's
// change made between its own read and write.
//
// The settings file is the user's, kept as users keep it: a symbolic link into a dotfiles folder,
// a second hard link, a read-only file, a folder they may not write. Every writer goes to the file
// the link points at and leaves what it finds as it found it (owner, group, mode, links); a file
// the user made read-only is not replaced.
#include <chrono>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace settingsfile {

// How long a writer waits for another program's lock. A launcher or converter stopped while it
// holds the lock must not make every later run hang.
inline constexpr std::chrono::milliseconds kLockWait{5000};

// A settings file is text of a few hundred kilobytes at most; anything larger is not read.
inline constexpr std::size_t kMaxSettingsBytes = std::size_t{64} << 20;

// Thrown by WriteLock when another program still holds the lock after the wait.
struct LockedByAnother : std::runtime_error {
    LockedByAnother();
};

// Exclusive advisory lock for as long as the object lives, on a hidden companion file beside the
// file the path finally names ("<folder>/.<name>.lock"): the settings file itself cannot carry it,
// because the rename replaces its inode. The companion is opened read-only when it belongs to
// someone else (a lock needs no write access), never through a symbolic link. In a folder the user
// may not write, no companion can be made; there the settings file itself is locked, and
// ReplaceFile rewrites it in place, which keeps that lock meaningful.
// Taking it also removes the temporary files that writers killed before their rename left behind.
// Throws LockedByAnother after `wait`, std::system_error when the lock cannot be taken at all.
class WriteLock {
public:
    explicit WriteLock(const std::string& settingsPath, std::chrono::milliseconds wait = kLockWait);
    ~WriteLock();
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    int fd_ = -1;
    std::string place_;  // identifies the locked file for ReplaceFile
};

// The whole file as bytes; nullopt when it does not exist or cannot be read (also when it is no
// regular file or larger than kMaxSettingsBytes).
std::optional<std::string> ReadAll(const std::string& path);

// The whole file as bytes; nullopt only when it does not exist. A file that exists but cannot be
// read (no permission, a folder, a FIFO or a device of that name, more than kMaxSettingsBytes)
// throws std::system_error, so that a caller never mistakes it for a missing file and rewrites it
// from nothing. Never waits for a writer at the other end of a FIFO.
std::optional<std::string> ReadIfExists(const std::string& path);

// Whether ReplaceFile waits for the new content to reach the disk.
enum class Flush { ToDisk, No };

// Replaces the content of the file the path finally names (a symbolic link stays and points at the
// new content) atomically: temporary file beside it, flushed to disk, renamed over it. An existing
// file keeps its mode, owner and group; a new one gets 0666 less the umask. A path that names
// something other than a regular file, or a file the user may not write, is refused.
// Under this process's WriteLock on the same file, where a rename would change what the user set
// up (a file with more than one hard link, an owner or group that cannot be given to the new
// file, a folder the user may not write), the file is instead rewritten in place (room reserved
// first, written, truncated, flushed).
// Throws std::system_error when anything fails, leaving the old file as it was.
void ReplaceFile(const std::string& path, std::string_view bytes, Flush flush = Flush::ToDisk);

// What would stop ReplaceFile(path) without a lock, found out without changing anything the user
// can see: whether a temporary file can be made beside the file the path finally names.
enum class ReplaceCheck { Ok, NotARegularFile, FileNotWritable, FolderNotWritable, FolderMissing, Failed };
ReplaceCheck CheckReplace(const std::string& path);

// The path that symbolic links at the end of `path` finally lead to (the path itself when it is no
// link); the target need not exist. Throws std::system_error for a loop of links.
std::string FinalPath(const std::string& path);

}  // namespace settingsfile

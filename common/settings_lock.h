#pragma once
// The one way either program writes the shared settings file: take an exclusive advisory lock,
// read the file afresh, change the copy, and replace the file through the lock (a temporary file
// in the same folder renamed over the old one). Readers never see a torn file and no writer undoes
// another's change made between its own read and write.
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "atomic_file.h"
#include "file_read.h"

namespace settingsfile {

// How long a writer waits for another program's lock. A launcher or converter stopped while it
// holds the lock must not make every later run hang.
inline constexpr std::chrono::milliseconds kLockWait{5000};

// Thrown by WriteLock when another program still holds the lock after the wait.
struct LockedByAnother : std::runtime_error {
    LockedByAnother();
};

// Exclusive advisory lock for as long as the object lives, on a hidden companion file beside the
// file the path finally names ("<folder>/.<name>.lock"): the settings file itself cannot carry it,
// because the rename replaces its inode. The companion is opened read-only when it belongs to
// someone else (a lock needs no write access), never through a symbolic link. In a folder the user
// may not write, no companion can be made; there the settings file itself is locked, and Replace
// rewrites it in place, which keeps that lock meaningful.
// On Windows the lock is LockFileEx on one byte far past the end of the companion (see
// settings_lock_win32.cpp), which other writers of the file on Windows must take the same way.
// Taking it also removes the temporary files that writers killed before their rename left behind.
// Throws LockedByAnother after `wait`, std::system_error when the lock cannot be taken at all.
class WriteLock {
public:
    explicit WriteLock(const std::string& settingsPath, std::chrono::milliseconds wait = kLockWait);
    ~WriteLock();
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    // Replaces the locked file's content (files::ReplaceFile). Since no other writer can come
    // between, a file with a second hard link, an owner the new file could not get, or in a folder
    // the user may not write is rewritten in place rather than refused or changed.
    void Replace(std::string_view bytes, files::Flush flush = files::Flush::ToDisk) const;

private:
    int fd_ = -1;  // on Windows the C runtime's descriptor over the locked handle
    std::string path_;
};

// The settings file's bytes for a reader (files::ReadIfExists with the settings file's cap). On
// Linux a writer's rename is atomic and the file is read as it is. On Windows another writer's
// replace leaves the name missing for a moment, so the file is read under the lock there, or
// without it when the lock cannot be had within the wait (a reader must not fail for that).
std::optional<std::string> ReadSettingsFile(const std::string& path);

// The pauses between tries for the lock: 1 ms, doubling up to 50 ms, never past the deadline.
class LockWait {
public:
    explicit LockWait(std::chrono::milliseconds wait);
    // Sleeps before the next try; false once the wait is over (the caller gives up).
    bool Pause();

private:
    std::chrono::steady_clock::time_point deadline_;
    std::chrono::milliseconds pause_{1};
};

// The companion file WriteLock locks: "<folder>/.<name>.lock" beside the file the path finally
// names. Throws std::system_error for a loop of links.
std::string LockFilePath(const std::string& settingsPath);

}  // namespace settingsfile

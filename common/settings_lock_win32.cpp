#include <io.h>

#include "settings_lock.h"
#include "settings_text.h"
#include "temporary_files.h"
#include "win32_io.h"

namespace settingsfile {

namespace {

// Windows locks are mandatory: a locked range cannot be read by anyone else, the locking process
// included, through another handle. The lock therefore takes one byte far past the end of the
// file, which no reader ever reads; every program that writes Tessvik.ini takes the same byte.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

HANDLE Open(const std::string& path, DWORD access, DWORD disposition) {
    return ::CreateFileW(win32::LongPath(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, disposition, FILE_ATTRIBUTE_HIDDEN, nullptr);
}

// The companion lock file, made when missing (hidden, as its dot name is on Linux); the settings
// file itself in a folder that cannot take one.
HANDLE OpenLockFile(const std::string& lockPath, const std::string& settingsPath, std::string& locked) {
    locked = lockPath;
    HANDLE file = Open(lockPath, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    if (file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED)
        file = Open(lockPath, GENERIC_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD folderError = ::GetLastError();
        locked = settingsPath;
        file = win32::OpenForReading(settingsPath);
        if (file == INVALID_HANDLE_VALUE) win32::FailWith(folderError, "cannot create " + lockPath);
    }
    if (!win32::IsRegular(file)) {
        ::CloseHandle(file);
        win32::FailWith(ERROR_INVALID_NAME, "the lock file " + locked + " is not a regular file");
    }
    return file;
}

// Tries without blocking until the deadline: a lock held forever must end in a message.
void LockWithin(HANDLE file, std::chrono::milliseconds wait, const std::string& what) {
    LockWait waiting(wait);
    for (;;) {
        OVERLAPPED at{};
        at.OffsetHigh = kLockOffsetHigh;
        if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return;
        if (::GetLastError() != ERROR_LOCK_VIOLATION) {
            win32::CloseKeepingError(file);
            win32::Fail("cannot lock " + what);
        }
        if (!waiting.Pause()) {
            ::CloseHandle(file);
            throw LockedByAnother();
        }
    }
}

}  // namespace

WriteLock::WriteLock(const std::string& settingsPath, std::chrono::milliseconds wait) : path_(settingsPath) {
    std::string locked;
    HANDLE file = OpenLockFile(LockFilePath(settingsPath), settingsPath, locked);
    LockWithin(file, wait, locked);
    fd_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), 0);
    if (fd_ < 0) {
        ::CloseHandle(file);
        win32::FailWith(ERROR_NOT_ENOUGH_MEMORY, "cannot lock " + locked);
    }
    files::RemoveLeftoverTemporaries(settingsPath);
}

std::optional<std::string> ReadSettingsFile(const std::string& path) {
    try {
        WriteLock lock(path);
        return files::ReadIfExists(path, kMaxSettingsBytes);
    } catch (const std::exception&) {
        // No lock to be had (held too long, a folder that takes no lock file): read as it is.
    }
    return files::ReadIfExists(path, kMaxSettingsBytes);
}

WriteLock::~WriteLock() {
    if (fd_ >= 0) ::_close(fd_);  // closing releases the lock
}

}  // namespace settingsfile

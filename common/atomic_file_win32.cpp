#include <io.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

#include "atomic_file.h"
#include "file_paths.h"
#include "temporary_files.h"
#include "win32_io.h"

namespace files {

namespace {

// How long a replace that another program blocks for a moment (a virus scanner, an indexer, a
// backup tool reading the old file) is tried again; well inside the settings lock's wait.
constexpr auto kReplaceRetry = std::chrono::milliseconds(2000);
// How often a name found missing once that wait is over (another writer in the middle of its
// replace) is tried again.
constexpr int kMissingRetries = 20;

// What the user may have set on the file and a replace keeps (attrib +H, +S, +A, not indexed).
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9, with any extension: names of devices, not of files.
bool IsDeviceName(std::string name) {
    name = name.substr(0, name.find('.'));
    name = name.substr(0, name.find_last_not_of(' ') + 1);
    for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (name == "CON" || name == "PRN" || name == "AUX" || name == "NUL") return true;
    if (name.size() == 4 && (name.starts_with("COM") || name.starts_with("LPT")) && name[3] >= '1' && name[3] <= '9')
        return true;
    // The superscript digits ¹ ² ³ count as well.
    return name.size() == 5 && (name.starts_with("COM") || name.starts_with("LPT")) && name[3] == '\xC2' &&
           (name[4] == '\xB9' || name[4] == '\xB2' || name[4] == '\xB3');
}

// A name that does not stand for a plain file: a device, or a stream of a file ("x.pdf:stream").
bool IsSpecialName(const std::string& path) {
    const std::string name = NameOf(path);
    return name.find(':') != std::string::npos || IsDeviceName(name);
}

enum class Found { Nothing, File, ReadOnlyFile, Other, Failed };

Found Look(const std::wstring& wide, DWORD& error, DWORD* found = nullptr) {
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (found) *found = attributes;
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? Found::Nothing : Found::Failed;
    }
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return Found::Other;
    return attributes & FILE_ATTRIBUTE_READONLY ? Found::ReadOnlyFile : Found::File;
}

// Whether the file opens for writing and deletion, whatever other programs hold it with, tried
// again while a holder keeps it for a moment.
bool OpensForWriting(const std::wstring& wide, DWORD& error) {
    const auto deadline = std::chrono::steady_clock::now() + kReplaceRetry;
    for (auto pause = std::chrono::milliseconds(5);; pause = std::min(pause * 2, std::chrono::milliseconds(100))) {
        HANDLE file =
            ::CreateFileW(wide.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            ::CloseHandle(file);
            return true;
        }
        error = ::GetLastError();
        if (error != ERROR_SHARING_VIOLATION || std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(pause);
    }
}

// Under the lock only, where no temporary file can be made beside the file.
void RewriteInPlace(const std::wstring& wide, const std::string& path, std::string_view bytes, Flush flush) {
    HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) win32::Fail("cannot write " + path);
    const bool ok =
        win32::WriteFully(file, bytes) && ::SetEndOfFile(file) && (flush == Flush::No || ::FlushFileBuffers(file));
    if (!ok) {
        win32::CloseKeepingError(file);
        win32::Fail("cannot write " + path);
    }
    ::CloseHandle(file);
}

bool Blocked(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_UNABLE_TO_REMOVE_REPLACED || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT;
}

// Whether every program that holds the file shares deletion, so that a replace can move it aside:
// ERROR_SUCCESS, or why not (ERROR_FILE_NOT_FOUND once it is gone).
DWORD OpensForDeletion(const std::wstring& target) {
    HANDLE file = ::CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return ::GetLastError();
    ::CloseHandle(file);
    return ERROR_SUCCESS;
}

bool NameMissing(const std::wstring& target) {
    return ::GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES && ::GetLastError() == ERROR_FILE_NOT_FOUND;
}

// ReplaceFileW for a file that a program holds open sharing deletion, with a backup name of our
// own: without one, Wine's ReplaceFileW leaves an empty "rf*.tmp" in the folder each time it fails.
// The backup is one of our temporaries, so that even a writer killed here leaves nothing that a
// later run does not remove. Returns ERROR_FILE_NOT_FOUND when the name was missing on the way
// (another writer's replace had moved its file aside): worth another try.
DWORD ReplaceHeld(const std::wstring& tmp, const std::wstring& target, const std::string& path) {
    const std::wstring backup = win32::LongPath(NewTemporaryName(path, ::GetCurrentProcessId()));
    DWORD error = ERROR_SUCCESS;
    if (!::ReplaceFileW(target.c_str(), tmp.c_str(), backup.c_str(),
                        REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr)) {
        error = ::GetLastError();
        if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
            // The old file went aside and the new one did not follow: the old one comes back unless
            // another writer's file has taken the name meanwhile.
            if (NameMissing(target)) ::MoveFileExW(backup.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
            error = ERROR_FILE_NOT_FOUND;
        }
    }
    // The old file goes (at once, or when its holder lets go of it), but never while the name is
    // empty: then it is the only copy.
    if (!NameMissing(target)) ::DeleteFileW(backup.c_str());
    return error;
}

// A rename over the old name, which never leaves the name missing (Wine's ReplaceFileW moves the
// old file aside first, and another writer meeting the name missing fails). Blocked moments (a
// scanner, another writer's look at the file, a viewer that is closing) are waited out with the
// rename alone. Only a block that lasts the whole wait, by a program holding the file sharing
// deletion, is one that ReplaceFileW gets past; one that does not share deletion it cannot, and it
// is not called for it. The old file's attributes are set on the new one beforehand.
DWORD MoveIntoPlace(const std::wstring& tmp, const std::wstring& target, const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + kReplaceRetry;
    int missing = 0;
    for (auto pause = std::chrono::milliseconds(5);; pause = std::min(pause * 2, std::chrono::milliseconds(100))) {
        if (::MoveFileExW(tmp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return ERROR_SUCCESS;
        const DWORD error = ::GetLastError();
        if (!Blocked(error)) return error;
        if (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(pause);
            continue;
        }
        DWORD held = OpensForDeletion(target);
        if (held == ERROR_SUCCESS) held = ReplaceHeld(tmp, target, path);
        if (held == ERROR_SUCCESS) return ERROR_SUCCESS;
        // A name missing for a moment is another writer's replace under way: the rename takes it.
        if (held != ERROR_FILE_NOT_FOUND || ++missing > kMissingRetries) return error;
        std::this_thread::sleep_for(pause);
    }
}

}  // namespace

void ReplaceFile(const std::string& path, std::string_view bytes, Flush flush, InPlace inPlace) {
    if (IsSpecialName(path)) throw std::system_error(EINVAL, std::generic_category(), path + " is not a plain file");
    const std::wstring target = win32::LongPath(path);
    DWORD error = ERROR_SUCCESS, attributes = 0;
    const Found found = Look(target, error, &attributes);
    if (found == Found::Failed) win32::FailWith(error, "cannot write " + path);
    if (found == Found::Other)
        throw std::system_error(EISDIR, std::generic_category(), path + " is not a regular file");
    // A file the user made read-only stays as it is.
    if (found == Found::ReadOnlyFile) win32::FailWith(ERROR_ACCESS_DENIED, "cannot write " + path);
    const bool exists = found == Found::File;

    std::string tmp;
    int fd = CreateTemporary(path, tmp);
    if (fd < 0) {
        if (exists && inPlace == InPlace::UnderLock && errno == EACCES)
            return RewriteInPlace(target, path, bytes, flush);
        throw std::system_error(errno, std::generic_category(), "cannot create a temporary file beside " + path);
    }
    HANDLE file = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    const std::wstring wideTmp = win32::LongPath(tmp);
    if (!win32::WriteFully(file, bytes) || (flush == Flush::ToDisk && !::FlushFileBuffers(file))) {
        error = ::GetLastError();
        ::_close(fd);
        ::DeleteFileW(wideTmp.c_str());
        win32::FailWith(error, "cannot write " + path);
    }
    ::_close(fd);
    // What the user set on the old file (attrib +H and the like) holds for the new one.
    if (exists) ::SetFileAttributesW(wideTmp.c_str(), attributes & kKeptAttributes);
    error = MoveIntoPlace(wideTmp, target, path);
    if (error != ERROR_SUCCESS) {
        ::DeleteFileW(wideTmp.c_str());
        win32::FailWith(error, "cannot write " + path);
    }
}

ReplaceCheck CheckReplace(const std::string& path) {
    if (IsSpecialName(path)) return ReplaceCheck::NotARegularFile;
    const std::wstring target = win32::LongPath(path);
    DWORD error = ERROR_SUCCESS;
    switch (Look(target, error)) {
    case Found::Other: return ReplaceCheck::NotARegularFile;
    case Found::ReadOnlyFile: return ReplaceCheck::FileNotWritable;
    case Found::Failed: return error == ERROR_PATH_NOT_FOUND ? ReplaceCheck::FolderMissing : ReplaceCheck::Failed;
    case Found::File:
        // Another program holding it without sharing writes or deletion (a PDF viewer) would make
        // the replace fail after all the work; a moment's hold (another writer's look, a closing
        // viewer) is waited out as the replace waits it out. A file gone meanwhile is no obstacle.
        if (!OpensForWriting(target, error) && error != ERROR_FILE_NOT_FOUND) return ReplaceCheck::FileNotWritable;
        break;
    case Found::Nothing: break;
    }
    std::string tmp;
    int fd = CreateTemporary(path, tmp);
    if (fd < 0) {
        if (errno == EACCES) return ReplaceCheck::FolderNotWritable;
        if (errno == ENOENT) return ReplaceCheck::FolderMissing;
        return ReplaceCheck::Failed;
    }
    ::_close(fd);
    ::DeleteFileW(win32::LongPath(tmp).c_str());
    return ReplaceCheck::Ok;
}

}  // namespace files

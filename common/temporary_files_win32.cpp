/*
 * The Windows side of temporaries. CreateTemporary opens a new name with CREATE_NEW, hands the
 * handle to the C runtime as a descriptor, and maps failures to errno as the POSIX build does.
 * RemoveLeftoverTemporaries lists the folder with a prefix wildcard and deletes the names whose
 * writer WriterGone reports as ended.
 */
#include <fcntl.h>
#include <io.h>

#include <cerrno>

#include "file_paths.h"
#include "temporary_files.h"
#include "win32_io.h"

namespace files {

namespace {

// A process id names a running process until that process has ended; an id that names nothing
// (or a process that has exited) is a writer that is gone.
bool WriterGone(unsigned long pid) {
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    // OpenProcess fails with ERROR_INVALID_PARAMETER when no process has that id. Any other
    // failure, such as access denied to another user's process, counts as still running, so its
    // file is kept.
    if (!process) return ::GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    const bool gone = ::GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
    ::CloseHandle(process);
    return gone;
}

}  // namespace

int CreateTemporary(const std::string& target, std::string& tmpPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmpPath = NewTemporaryName(target, ::GetCurrentProcessId());
        HANDLE file =
            ::CreateFileW(win32::LongPath(tmpPath).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                          FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            // Once _open_osfhandle succeeds, the descriptor owns the handle; only on failure is
            // the handle closed here.
            int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_BINARY);
            if (fd < 0) ::CloseHandle(file);
            return fd;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            errno = win32::ErrnoOf(error);
            return -1;
        }
    }
    // When all 100 names are taken, the result is reported as EEXIST, the errno the POSIX build
    // leaves.
    errno = EEXIST;
    return -1;
}

void RemoveLeftoverTemporaries(const std::string& target) {
    const std::string prefix = TemporaryPrefix(target);
    const std::string folder = FolderOf(target);
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW(win32::LongPath(JoinPath(folder, prefix + "*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = win32::Narrow(found.cFileName);
        std::optional<unsigned long> writer = TemporaryWriter(name, prefix);
        if (writer && WriterGone(*writer)) ::DeleteFileW(win32::LongPath(JoinPath(folder, name)).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

}  // namespace files

/*
 * Reads a whole regular file through a Windows handle, turning not-found errors into nullopt and
 * every other failure into std::system_error after closing the handle. The size cap is checked
 * before reading and again during it.
 */
#include "file_read.h"

#include <cerrno>
#include <system_error>

#include "win32_io.h"

namespace files {

std::optional<std::string> ReadIfExists(const std::string& path, std::size_t maxBytes) {
    HANDLE file = win32::OpenForReading(path);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A missing folder in the path counts as a missing file, as ENOENT does on Linux.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::nullopt;
        win32::FailWith(error, "cannot open " + path);
    }
    auto fail = [&](int error, const std::string& what) {
        ::CloseHandle(file);
        throw std::system_error(error, std::generic_category(), what);
    };
    if (!win32::IsRegular(file)) fail(EINVAL, path + " is not a regular file");
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file, &size)) fail(win32::ErrnoOf(::GetLastError()), "cannot read " + path);
    // The message is built once and shared by the check before reading and the one during it.
    const std::string tooLarge = path + " is larger than " + std::to_string(maxBytes >> 20) + " MiB";
    if (static_cast<unsigned long long>(size.QuadPart) > maxBytes) fail(EFBIG, tooLarge);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(size.QuadPart));
    char buffer[65536];
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(file, buffer, sizeof buffer, &n, nullptr))
            fail(win32::ErrnoOf(::GetLastError()), "cannot read " + path);
        if (n == 0) break;
        bytes.append(buffer, n);
        if (bytes.size() > maxBytes) fail(EFBIG, tooLarge);  // it grew while being read
    }
    ::CloseHandle(file);
    return bytes;
}

}  // namespace files

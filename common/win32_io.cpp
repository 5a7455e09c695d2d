/*
 * Wraps the Win32 calls the portable code needs: UTF-8 to UTF-16 conversion at the boundary,
 * absolute long paths for every file call, and the translation of Windows error codes into errno
 * values carried by std::system_error. Fail and FailWith both go through ErrnoOf, so the same
 * condition gives the same error code as on POSIX.
 */
#include "win32_io.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

namespace win32 {

std::wstring Widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    // The first call, with no buffer, asks for the length in UTF-16 units; the second call fills a
    // string of exactly that size.
    int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), n);
    return out;
}

std::string Narrow(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int size = static_cast<int>(utf16.size());
    int n = ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring LongPath(const std::string& path) {
    std::wstring wide = Widen(path);
    if (wide.rfind(L"\\\\?\\", 0) == 0) return wide;
    // GetFullPathNameW works on any length and applies Windows' own name rules; only the result
    // needs the prefix.
    DWORD n = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    // When the buffer is too small, n counts the terminating null; the second call returns the
    // length without it, and resize keeps only that.
    if (n == 0) return wide;
    std::wstring full(n, L'\0');
    n = ::GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
    full.resize(n);
    if (full.rfind(L"\\\\.\\", 0) == 0) return full;  // a device stays a device
    // A UNC path "\\server\share\x" becomes "\\?\UNC\server\share\x": the two leading backslashes
    // are replaced, not kept.
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_PRIVILEGE_NOT_HELD: return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_INVALID_NAME: return EINVAL;
    default: return EIO;
    }
}

void Fail(const std::string& what) { FailWith(::GetLastError(), what); }

void FailWith(DWORD error, const std::string& what) {
    throw std::system_error(ErrnoOf(error), std::generic_category(), what);
}

HANDLE OpenForReading(const std::string& path) {
    return ::CreateFileW(LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool IsRegular(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info;
    return ::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &info) &&
           !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool WriteFully(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        // WriteFile takes a DWORD count, so larger buffers go in pieces of at most 1 GiB; a short
        // write simply loops on the rest.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

void CloseKeepingError(HANDLE file) {
    // CloseHandle may overwrite the last error, which the Fail that follows must still read.
    DWORD saved = ::GetLastError();
    ::CloseHandle(file);
    ::SetLastError(saved);
}

}  // namespace win32

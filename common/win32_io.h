#pragma once
// The Windows counterpart of posix_io.h: text crosses into UTF-16 only here, every file name is
// handed to the system in its long form, and a failed call becomes the same std::system_error (an
// errno value of the generic category) that the POSIX build throws, so callers and messages do
// not depend on the platform.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// The ANSI/wide macro of that name would rename files::ReplaceFile; only ReplaceFileW is called.
#undef ReplaceFile

#include <string>
#include <string_view>

namespace win32 {

// UTF-8 to UTF-16 and back; a malformed byte becomes U+FFFD, a lone surrogate likewise.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// The absolute "\\?\" form of a path, so that names past 260 characters work: "." and ".." taken
// out and a trailing dot or blank dropped as Windows does, "/" turned into "\", UNC names as
// "\\?\UNC\server\share\...". A path already in that form is kept.
std::wstring LongPath(const std::string& path);

// The errno value closest to a Windows error code.
int ErrnoOf(DWORD error);

// Throws std::system_error for GetLastError() (or `error`) with `what` as its text.
[[noreturn]] void Fail(const std::string& what);
[[noreturn]] void FailWith(DWORD error, const std::string& what);

// Opens an existing file for reading, sharing read, write and delete, so that no other program
// is kept from saving or replacing it while it is read. INVALID_HANDLE_VALUE on failure.
HANDLE OpenForReading(const std::string& path);

// Whether the open handle is a regular file (no folder, device or pipe).
bool IsRegular(HANDLE file);

// Writes all of the bytes; false with GetLastError() set when a write fails.
bool WriteFully(HANDLE file, std::string_view bytes);

// Closes the handle without changing GetLastError(), for error paths.
void CloseKeepingError(HANDLE file);

}  // namespace win32

#pragma once
// The few system-call wrappers the file helpers of common/ share: a failed call as
// std::system_error carrying errno, whole writes, the regular-file check on an open file.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace files {

// Throw std::system_error for errno (or `error`) with `what` as its text.
[[noreturn]] void Fail(const std::string& what);
[[noreturn]] void FailWith(int error, const std::string& what);

// Closes fd without changing errno, for the error paths that report the call that failed before.
void CloseKeepingErrno(int fd);

// Whether the open file is a regular file.
bool IsRegular(int fd);

// Writes all of the bytes, at the file position or, given `at`, from that offset on; false with
// errno set when a write fails.
bool WriteFully(int fd, std::string_view bytes, off_t at = -1);

}  // namespace files

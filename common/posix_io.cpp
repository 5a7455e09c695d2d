/*
 * Thin wrappers that turn errno into std::system_error, close without losing errno, and loop
 * writes until every byte is written.
 */
#include "posix_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace files {

void Fail(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

void FailWith(int error, const std::string& what) {
    // Setting errno first lets Fail read it as it would after any failed call.
    errno = error;
    Fail(what);
}

void CloseKeepingErrno(int fd) {
    int saved = errno;
    ::close(fd);
    errno = saved;
}

bool IsRegular(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

bool WriteFully(int fd, std::string_view bytes, off_t at) {
    while (!bytes.empty()) {
        ssize_t n = at < 0 ? ::write(fd, bytes.data(), bytes.size()) : ::pwrite(fd, bytes.data(), bytes.size(), at);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
        // Positional writes advance their own offset; plain writes rely on the file position
        // moving.
        if (at >= 0) at += n;
    }
    return true;
}

}  // namespace files

/*
 * Reads a whole regular file through one descriptor: it opens without blocking, checks type and
 * size with fstat, then reads in 64 KiB pieces until end of file, checking the cap again as bytes
 * arrive. Every failure throws through Fail or FailWith after the descriptor is closed.
 */
#include "file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "posix_io.h"

namespace files {

namespace {

// Names the cap for the message: 4194304 gives "4 MiB", 1000 gives "1000 bytes".
std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB" : std::to_string(bytes) + " bytes";
}

}  // namespace

std::optional<std::string> ReadIfExists(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that a FIFO of that name cannot hold the run at the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        Fail("cannot open " + path);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        CloseKeepingErrno(fd);
        Fail("cannot read " + path);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        // A folder reports EISDIR; a FIFO, device or socket reports EINVAL.
        FailWith(S_ISDIR(st.st_mode) ? EISDIR : EINVAL, path + " is not a regular file");
    }
    auto tooLarge = [&] {
        ::close(fd);
        FailWith(EFBIG, path + " is larger than " + SizeText(maxBytes));
    };
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) tooLarge();
    std::string bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // An interrupted read is tried again rather than reported.
            if (errno == EINTR) continue;
            CloseKeepingErrno(fd);
            Fail("cannot read " + path);
        }
        bytes.append(buffer, static_cast<size_t>(n));
        if (bytes.size() > maxBytes) tooLarge();  // it grew while being read
    }
    ::close(fd);
    return bytes;
}

}  // namespace files

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "output_place.h"

namespace output {

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool Prepare(const std::string& outName) {
    // Non-blocking and checked once more, in case something else took the name since.
    int fd = ::open(outName.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) == 0;
    return ::close(fd) == 0 && ok;
}

void LeaveEmpty(const std::string&) {}  // Prepare emptied it already

bool SameName(const std::string& a, const std::string& b) { return a == b; }

}  // namespace output

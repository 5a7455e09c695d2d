// Tessvik's conversion step: the converting program takes over this process, so the launcher
// still waits for one process and sees one exit status.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "run_control.h"

namespace {

// tessvik-convert is installed beside Tessvik.
std::string ConverterPath() {
    char self[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) throw std::runtime_error("cannot find the folder of this program");
    std::string path(self, static_cast<size_t>(n));
    return path.substr(0, path.find_last_of('/') + 1) + "tessvik-convert";
}

}  // namespace

void HandOff(const std::string&, const std::string&, int, char** argv) {
    const std::string path = ConverterPath();
    std::fflush(nullptr);
    ::execv(path.c_str(), argv);
    throw std::runtime_error("cannot start " + path + ": " + std::strerror(errno));
}

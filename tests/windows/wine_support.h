#pragma once
// What the Windows tests do under Wine beside running the converter: Windows names of Linux
// paths, the helper program (tests/windows/win_helper.cpp), and converters started side by side.
#include <sys/types.h>

#include <string>
#include <vector>

namespace wine {

// The name Windows programs under Wine see for a Linux path (drive Z: is the root).
std::string WindowsPath(const std::string& path);

// Runs the Windows program (the helper) with these arguments and returns its standard output.
std::string Output(const std::string& exe, const std::vector<std::string>& args);
std::string Helper(const std::vector<std::string>& args);

// A file held open (`share` of r, w, d or "-") or the settings lock taken ("lock"), by a helper
// process that lives as long as the object.
class Holder {
public:
    Holder(const std::string& mode, const std::string& path, const std::string& share = "");
    ~Holder();
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

private:
    pid_t pid_ = -1;
    std::string ready_;
};

// Starts the converter (the exe under test, or `exe`) under Wine in `folder` without waiting;
// standard output goes to `out`.
pid_t StartConverter(const std::string& folder, const std::vector<std::string>& args, const std::string& out,
                     const std::string& exe = "");
// Waits for that process; its exit status, -1 when it did not exit normally.
int Wait(pid_t pid);

}  // namespace wine

#pragma once
// Running the real Tessvik binary the way a user does: in a folder of its own with its own
// Tessvik.ini, with a recording stand-in for xdg-open first on PATH so that no viewer ever starts.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "temp_files.h"

namespace runtest {

struct RunResult {
    int status = -1;  // exit status; -1 when the process did not exit normally
    std::string out, err;
    // One entry per start of the desktop opener, holding its arguments.
    std::vector<std::vector<std::string>> opened;
};

// A work folder (the converter's current directory) and a folder holding the fake opener.
class Sandbox {
public:
    explicit Sandbox(std::string binary);
    const std::string& dir() const { return work_; }
    std::string operator/(const std::string& name) const { return work_ + "/" + name; }
    std::string ini() const { return work_ + "/Tessvik.ini"; }

    // Runs the binary in the work folder and waits for it and for any opener it started.
    RunResult Run(const std::vector<std::string>& args, const std::map<std::string, std::string>& extraEnv = {}) const;

private:
    TempDir root_;
    std::string binary_, work_, bin_, log_;
};

// A shell command's standard output, and a word quoted for the shell (no single quotes inside).
std::string Capture(const std::string& command);
std::string Quoted(const std::string& word);
bool Have(const char* tool);  // on PATH

}  // namespace runtest

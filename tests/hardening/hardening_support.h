#pragma once
// Shared pieces of the hardening tests: a work folder holding the delivered installation data and
// what an earlier run left in the settings file, and the checks every hostile run must pass.
#include <sys/types.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "run_helpers.h"
#include "settings.h"

namespace hardening {

// Whether the converter under test is the browser build under node (its leg names the build in
// TESSVIK_BROWSER_DIR): it starts no viewer, and cannot tell whether another process still runs,
// as the wasm runtime gives every program the same process id.
inline bool BrowserBuild() { return std::getenv("TESSVIK_BROWSER_DIR") != nullptr; }

// The earlier conversion recorded in `main`, and a model table the launcher saved.
inline constexpr const char* kEarlierFile = "earlier.zip";
inline constexpr const char* kEarlierLicense = "九ア第1号";

// The delivered Tessvik.ini with an earlier run's `main` and a model table of kEarlierLicense.
std::string IniAfterEarlierRun();

// The real converter in a folder of its own with the delivered JichitaiCode.txt and
// IniAfterEarlierRun() as its settings file.
struct Box : runtest::Sandbox {
    Box();
    void Put(const std::string& name, const std::string& bytes) const { runtest::WriteFile(*this / name, bytes); }
    std::string Get(const std::string& name) const { return runtest::ReadFile(*this / name); }
    Settings Saved() const { return Settings::FromBytes(runtest::ReadFile(ini())); }
};

// Hidden files in the folder that a writer made on the way and did not remove (the lock file,
// which stays by design, is not one of them).
std::vector<std::string> Leftovers(const std::string& folder);

// Every name in the folder, and what is there now that was not in `before` other than the lock
// file: a run may leave its PDF and the lock, nothing else (no temporary of its own or of the
// system's, hidden or not).
std::set<std::string> Listing(const std::string& folder);
std::vector<std::string> Added(const std::set<std::string>& before, const std::string& folder);

// Every section and entry of `before` other than the run's own sections stands unchanged in
// `after`; empty when nothing is lost, otherwise what is.
std::string Lost(const Settings& before, const Settings& after);

// Starts the converter in the box without Sandbox::Run, which reaps every child of the test and
// so cannot run beside another child process; a do-nothing opener stands first on PATH.
class Starter {
public:
    explicit Starter(const Box& box);
    // Starts it with standard output going to `out` (or nowhere) and returns its process id.
    pid_t Start(const std::vector<std::string>& args, const std::string& out = "/dev/null") const;
    // Starts it, waits for exactly that process and returns its exit status and standard output.
    std::pair<int, std::string> Run(const std::vector<std::string>& args) const;

private:
    const Box& box_;
    runtest::TempDir bin_;
    std::vector<std::string> env_;
};

}  // namespace hardening

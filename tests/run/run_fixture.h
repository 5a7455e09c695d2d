#pragma once
// Shared setup for the end-to-end runs: the fixture documents and a settings file that already
// holds the outcome of an earlier conversion.
#include <string>

#include "run_helpers.h"
#include "settings.h"

namespace runfixture {

// The small abolition application (D055) of the fixtures, as UTF-8 text.
std::string Abolition();
// The same application with another procedure ID (e.g. one the code table does not name).
std::string WithProcedure(const std::string& id);

// The fixture settings file: code tables, the launcher's keys, and in `main` and `ERROR` what an
// earlier run left.
std::string IniAfterEarlierRun();
inline constexpr const char* kEarlierFile = "earlier.zip";

// The settings file as the run left it.
Settings Saved(const runtest::Sandbox& box);
// A sandbox for the real binary, with IniAfterEarlierRun() in place.
struct RunBox : runtest::Sandbox {
    RunBox();
    void Put(const std::string& name, const std::string& bytes) const { runtest::WriteFile(*this / name, bytes); }
    std::string Get(const std::string& name) const { return runtest::ReadFile(*this / name); }
};

}  // namespace runfixture

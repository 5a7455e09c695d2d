#pragma once
// The real converter in a folder of its own, run the way users and intruders would run it: as root
// or as another user, under a given umask, and always under a time limit, so that a run that hangs
// (a FIFO, a lock nobody releases) fails its case instead of stopping the suite.
#include <sys/stat.h>
#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "run_helpers.h"
#include "settings.h"

namespace hardening {

// Gives path (not what a link points to) to another owner; a test that cannot set up its case fails.
void Chown(const std::string& path, uid_t uid, gid_t gid);

// Another user's account for the cases that need one: nobody, when the tests run as root.
struct OtherUser {
    uid_t uid = 0;
    gid_t gid = 0;
};
// Empty when it cannot be had; `why` then says so, for the skip message.
std::optional<OtherUser> FindOtherUser(std::string* why);

// Who runs the converter.
enum class As { Root, Other };

struct FilesBox : runtest::Sandbox {
    // The delivered code tables, an earlier run's `main` and a model table in Tessvik.ini, the
    // delivered JichitaiCode.txt and the small abolition application as app.xml.
    FilesBox();
    void Put(const std::string& name, const std::string& bytes) const { runtest::WriteFile(*this / name, bytes); }
    std::string Get(const std::string& name) const { return runtest::ReadFile(*this / name); }
    Settings Saved() const { return Settings::FromBytes(runtest::ReadFile(ini())); }

    // Hands the work folder and all in it to the other user, and lets that user reach it.
    void GiveTo(const OtherUser& user) const;
    // Runs the converter in the work folder; a run still going after a minute is ended.
    runtest::RunResult Convert(const std::vector<std::string>& args, As as = As::Root, mode_t umask = 022,
                               const std::map<std::string, std::string>& extraEnv = {}) const;

    std::optional<OtherUser> other;  // set by GiveTo
};

// lstat of the name; st_mode 0 when it does not exist.
struct stat Lstat(const std::string& path);

}  // namespace hardening

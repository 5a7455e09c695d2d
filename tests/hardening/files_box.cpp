/*
 * Builds the hardening work folder whose converter runs always go through /usr/bin/timeout, and
 * can run them as a second account through setpriv. FindOtherUser yields that account only when
 * the tests run as root, nobody exists, setpriv exists, and a probe run as nobody can start the
 * binary. GiveTo must come before any Convert with As::Other: it hands the folder over and stores
 * the account in `other`, which Convert reads. Convert builds the command line and sets the
 * requested umask only for the time of the run.
 */
#include "files_box.h"

#include <cerrno>
#include <system_error>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "fixture_zip.h"
#include "hardening_support.h"

namespace hardening {

// Stops at the first unmet condition, sets *why and returns nullopt; `why` must not be null.
std::optional<OtherUser> FindOtherUser(std::string* why) {
    if (::geteuid() != 0) {
        *why = "these cases need root to act as a second user; the tests do not run as root";
        return std::nullopt;
    }
    const passwd* pw = ::getpwnam("nobody");
    if (!pw) {
        *why = "there is no account 'nobody' to act as a second user";
        return std::nullopt;
    }
    if (::access("/usr/bin/setpriv", X_OK) != 0) {
        *why = "setpriv (util-linux) is missing; cannot run the converter as a second user";
        return std::nullopt;
    }
    // The build may lie in a folder closed to other users.
    const std::string probe = "/usr/bin/setpriv --reuid=" + std::to_string(pw->pw_uid) +
                              " --regid=" + std::to_string(pw->pw_gid) + " --clear-groups -- '" + TESSVIK_BIN +
                              "' --version > /dev/null 2>&1";
    if (std::system(probe.c_str()) != 0) {
        *why = std::string("the user nobody cannot run ") + TESSVIK_BIN + " (a folder on its path is closed to others)";
        return std::nullopt;
    }
    return OtherUser{pw->pw_uid, pw->pw_gid};
}

// The sandbox's program is timeout, so Convert's command list begins with timeout's own arguments,
// followed by the converter.
FilesBox::FilesBox() : runtest::Sandbox("/usr/bin/timeout") {
    runtest::WriteFile(ini(), IniAfterEarlierRun());
    runtest::WriteFile(*this / "JichitaiCode.txt",
                       runtest::ReadFile(std::string(TESSVIK_DATA_DIR) + "/JichitaiCode.txt"));
    runtest::WriteFile(*this / "app.xml", fixture::Read("d055_individual.xml"));
}

// lchown changes a symlink itself, not its target; a failure throws with errno, so a case that
// cannot be set up fails.
void Chown(const std::string& path, uid_t uid, gid_t gid) {
    if (::lchown(path.c_str(), uid, gid) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot give " + path + " away");
}

void FilesBox::GiveTo(const OtherUser& user) const {
    // The sandbox's own folder holds the opener's record, which the other user's run writes.
    ::chmod(std::filesystem::path(dir()).parent_path().c_str(), 0777);
    // The folder itself first, then every entry below it.
    Chown(dir(), user.uid, user.gid);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir()))
        Chown(entry.path(), user.uid, user.gid);
    // GiveTo is const, so the cast is needed to record the account in `other`.
    const_cast<FilesBox*>(this)->other = user;
}

runtest::RunResult FilesBox::Convert(const std::vector<std::string>& args, As as, mode_t umask,
                                     const std::map<std::string, std::string>& extraEnv) const {
    // timeout sends TERM after 60 seconds, and KILL 5 seconds later if the run is still going.
    std::vector<std::string> command{"-k", "5", "60"};
    if (as == As::Other) {
        if (!other) throw std::logic_error("GiveTo first");
        // setpriv takes on the other account's uid and gid and clears supplementary groups before
        // it runs the converter.
        command.insert(command.end(), {"/usr/bin/setpriv", "--reuid=" + std::to_string(other->uid),
                                       "--regid=" + std::to_string(other->gid), "--clear-groups", "--"});
    }
    command.push_back(TESSVIK_BIN);
    command.insert(command.end(), args.begin(), args.end());
    // The child inherits the umask; the test process gets its own back at once.
    mode_t old = ::umask(umask);
    runtest::RunResult r = Run(command, extraEnv);
    ::umask(old);
    return r;
}

struct stat Lstat(const std::string& path) {
    struct stat st {};
    // When lstat fails, st_mode is 0, so every S_IS* test is false; the other fields stay zero
    // from the {} initializer.
    if (::lstat(path.c_str(), &st) != 0) st.st_mode = 0;
    return st;
}

}  // namespace hardening

/*
 * Gives the hardening tests their starting state, checks and launcher. IniAfterEarlierRun adds an
 * earlier run's main entries and a model table to the delivered Tessvik.ini, and Box writes the
 * result into its work folder. Leftovers, Listing and Added read the folder to find files a run
 * left behind; Lost compares settings taken before and after a run. Starter copies the environment
 * once, putting its do-nothing xdg-open first on PATH, and each Start spawns the converter in the
 * box's folder with that environment.
 */
#include "hardening_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include <unordered_map>

extern char** environ;

namespace hardening {

namespace {

// Lowercases ASCII only; bytes of multi-byte UTF-8 are at least 0x80 and are left unchanged.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

// Values are set in main and in the kEarlierLicense section, then serialized back to bytes.
std::string IniAfterEarlierRun() {
    Settings s = Settings::FromBytes(runtest::ReadFile(std::string(TESSVIK_DATA_DIR) + "/Tessvik.ini"));
    s.Set("main", "filename", kEarlierFile);
    s.Set("main", "application", "無線局再免許申請書");
    s.Set("main", "license", kEarlierLicense);
    s.Set("main", "callsign", "JA6AAA");
    s.Set(kEarlierLicense, "unit1", "TF-991A");
    s.Set(kEarlierLicense, "comment1", "HF/50MHz 100W");
    s.Set(kEarlierLicense, "unit2", "CI-705");
    return s.Serialize();
}

Box::Box() : runtest::Sandbox(TESSVIK_BIN) {
    runtest::WriteFile(ini(), IniAfterEarlierRun());
    runtest::WriteFile(*this / "JichitaiCode.txt",
                       runtest::ReadFile(std::string(TESSVIK_DATA_DIR) + "/JichitaiCode.txt"));
}

std::vector<std::string> Leftovers(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    // A folder that cannot be opened yields an empty list.
    if (!dir) return names;
    while (const dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        // Keeps names that start with '.' and are longer than one character, which drops "."; ".."
        // and the lock file are excluded by name.
        if (name.size() > 1 && name[0] == '.' && name != ".." && name != ".Tessvik.ini.lock") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// A sorted set without "." and "..", so two listings compare name by name.
std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.insert(name);
    }
    ::closedir(dir);
    return names;
}

std::vector<std::string> Added(const std::set<std::string>& before, const std::string& folder) {
    std::vector<std::string> added;
    for (const std::string& name : Listing(folder))
        if (!before.contains(name) && name != ".Tessvik.ini.lock") added.push_back(name);
    return added;
}

// Entries are compared by key without ASCII case, and values exactly. Example: before has [X] a=1
// and after has [X] A=2, so the result is "[X] a; ".
std::string Lost(const Settings& before, const Settings& after) {
    // Indexed: a settings file of hundreds of thousands of entries is one of the cases.
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> now;
    for (const Settings::Section& sec : after.sections())
        for (const Settings::Entry& e : sec.entries) now[sec.name].emplace(Lower(e.key), e.value);
    std::string lost;
    for (const Settings::Section& sec : before.sections()) {
        // main, Args and ERROR are written by every run and are not expected to stay.
        if (sec.name == "main" || sec.name == "Args" || sec.name == "ERROR") continue;
        for (const Settings::Entry& e : sec.entries) {
            auto section = now.find(sec.name);
            if (section == now.end()) {
                lost += "[" + sec.name + "]; ";
                // A missing section is reported once instead of once per entry. The check runs per
                // entry, so a section with no entries in `before` adds nothing.
                break;
            }
            auto entry = section->second.find(Lower(e.key));
            if (entry == section->second.end() || entry->second != e.value)
                lost += "[" + sec.name + "] " + e.key + "; ";
        }
    }
    return lost;
}

Starter::Starter(const Box& box) : box_(box) {
    // A script that exits 0 under the opener's name; its folder goes first on PATH, so any call of
    // xdg-open found through PATH starts nothing.
    runtest::WriteFile(bin_ / "xdg-open", "#!/bin/sh\nexit 0\n");
    ::chmod((bin_ / "xdg-open").c_str(), 0755);
    const char* path = std::getenv("PATH");
    // Every variable except PATH is copied; PATH is rebuilt below, falling back to /usr/bin:/bin
    // when it is unset.
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).substr(0, 5) != "PATH=") env_.emplace_back(*e);
    env_.push_back("PATH=" + bin_.path() + ":" + (path ? path : "/usr/bin:/bin"));
}

pid_t Starter::Start(const std::vector<std::string>& args, const std::string& out) const {
    // const_cast because posix_spawn takes char* const*; the strings live until the call returns.
    std::vector<char*> argv{const_cast<char*>(TESSVIK_BIN)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // A copy per call, so data() gives writable pointers without touching env_.
    std::vector<std::string> env = env_;
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The converter runs inside the box's folder. Its input comes from /dev/null, its standard
    // output goes to `out` (truncated), and its standard error is dropped.
    posix_spawn_file_actions_addchdir_np(&actions, box_.dir().c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int rc = ::posix_spawn(&pid, TESSVIK_BIN, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // A spawn failure throws; otherwise the child's pid is returned.
    if (rc != 0) throw std::runtime_error("cannot start the converter");
    return pid;
}

std::pair<int, std::string> Starter::Run(const std::vector<std::string>& args) const {
    const std::string out = bin_ / "stdout.txt";
    pid_t pid = Start(args, out);
    int status = 0;
    // Retried only on EINTR, and only for this pid, so other children of the test are not reaped.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // -1 when the child did not exit normally, for example when a signal ended it.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, runtest::ReadFile(out)};
}

}  // namespace hardening

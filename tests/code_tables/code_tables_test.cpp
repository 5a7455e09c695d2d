// Codes of a newer installed Tessvik.ini reach a user's own copy: only what is missing is added,
// nothing the user has changes, and the file is written only when something was added.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "atomic_file.h"
#include "code_tables.h"
#include "run_helpers.h"
#include "settings.h"
#include "settings_lock.h"

// Declared so that posix_spawn can hand the test's own environment to the update program.
extern char** environ;

namespace {

using runtest::Exists;
using runtest::ReadFile;
using runtest::TempDir;
using runtest::WriteFile;

// The UTF-8 byte-order mark: the shipped file is written with it, and WithoutBomAndCr strips it
// from serialized output before the comparison.
const std::string kBom = "\xEF\xBB\xBF";

// The installed tables of a newer version: a new band, a new bureau, and a table the user's file
// has never seen. [main] is there to show that only code tables are taken over.
const char* const kShipped =
    "[TETUZUKI]\nd051 = 無線局免許申請書\nd052 = 再免許申請書\n\n"
    "[ATESAKI]\n01 = 北海道総合通信局長\n12 = 新しい総合通信局長\n\n"
    "[BAND]\n07 = 7MHz帯\n27 = 1200MHz帯\n\n"
    "[COUNTER]\n0 = 無\n1 = 有\n\n"
    "[main]\nfilename = shipped.zip\n\n";

// One run of AddMissingCodes on a parsed user file against kShipped; keys and sections are the
// counts the returned Added must report, where keys also counts the keys of sections added whole.
struct MergeCase {
    const char* name;
    const char* user;      // the user's file, as text
    const char* expected;  // the file as written afterwards, without byte-order mark, LF for CR LF
    int keys, sections;
};

// Trace of the first case: ATESAKI lacks 12 and BAND lacks 27 (one key each), and COUNTER is
// missing (one section with keys 0 and 1), so keys = 4 and sections = 1. The user's 99, the empty
// d052 and the edited values stay, D051 is the same key as d051, and the shipped [main] is never
// copied. In the third case [tetuzuki] does not count as TETUZUKI, so TETUZUKI is added as a new
// section (2 keys, 1 section).
constexpr MergeCase kMerge[] = {
    {"edited values, a model table, a missing table and missing codes",
     "[main]\nfilename=/home/u/a.zip\nPDFOut=0\n"
     "[TETUZUKI]\nD051 = 開設申請書（自分の題名）\nd052 =\n"
     "[関ア第123号]\nunit1=TX-1\ncomment1=50 W\n"
     "[ATESAKI]\n01 = 北海道総合通信局長（編集）\n"
     "[BAND]\n07 = 7MHz帯\n99 = 自分で足した帯\n",
     "[main]\nfilename = /home/u/a.zip\npdfout = 0\n\n"
     "[TETUZUKI]\nd051 = 開設申請書（自分の題名）\nd052 = \n\n"
     "[関ア第123号]\nunit1 = TX-1\ncomment1 = 50 W\n\n"
     "[ATESAKI]\n01 = 北海道総合通信局長（編集）\n12 = 新しい総合通信局長\n\n"
     "[BAND]\n07 = 7MHz帯\n99 = 自分で足した帯\n27 = 1200MHz帯\n\n"
     "[COUNTER]\n0 = 無\n1 = 有\n\n",
     4, 1},
    {"nothing missing: the same settings",
     "[TETUZUKI]\nd051 = a\nd052 = b\n[ATESAKI]\n01 = c\n12 = d\n[BAND]\n07 = e\n27 = f\n[COUNTER]\n0 = g\n1 = h\n",
     "[TETUZUKI]\nd051 = a\nd052 = b\n\n[ATESAKI]\n01 = c\n12 = d\n\n[BAND]\n07 = e\n27 = f\n\n"
     "[COUNTER]\n0 = g\n1 = h\n\n",
     0, 0},
    {"a table under another case is not the table the converter reads",
     "[tetuzuki]\nd051 = a\nd052 = b\n[ATESAKI]\n01 = c\n12 = d\n[BAND]\n07 = e\n27 = f\n[COUNTER]\n0 = g\n1 = h\n",
     "[tetuzuki]\nd051 = a\nd052 = b\n\n[ATESAKI]\n01 = c\n12 = d\n\n[BAND]\n07 = e\n27 = f\n\n"
     "[COUNTER]\n0 = g\n1 = h\n\n[TETUZUKI]\nd051 = 無線局免許申請書\nd052 = 再免許申請書\n\n",
     2, 1},
    {"no code tables at all, only a model table", "[関ア第1号]\nunit1=X\n",
     "[関ア第1号]\nunit1 = X\n\n"
     "[TETUZUKI]\nd051 = 無線局免許申請書\nd052 = 再免許申請書\n\n"
     "[ATESAKI]\n01 = 北海道総合通信局長\n12 = 新しい総合通信局長\n\n"
     "[BAND]\n07 = 7MHz帯\n27 = 1200MHz帯\n\n[COUNTER]\n0 = 無\n1 = 有\n\n",
     8, 4},
};

// rfind(kBom, 0) matches only at position 0, so only a leading mark is removed; then every CR is
// dropped, so CR LF output compares equal to the LF text in kMerge.
std::string WithoutBomAndCr(std::string s) {
    if (s.rfind(kBom, 0) == 0) s.erase(0, kBom.size());
    std::string out;
    for (char c : s)
        if (c != '\r') out += c;
    return out;
}

// Each case parses its own user file from text; the second AddMissingCodes call on the merged
// result must add nothing, so the merge is idempotent.
TEST(AddMissingCodes, Table) {
    const Settings shipped = Settings::Parse(kShipped);
    for (const MergeCase& c : kMerge) {
        Settings user = Settings::Parse(c.user);
        codetables::Added added = codetables::AddMissingCodes(user, shipped);
        EXPECT_EQ(WithoutBomAndCr(user.Serialize()), c.expected) << c.name;
        EXPECT_EQ(added.keys, c.keys) << c.name;
        EXPECT_EQ(added.sections, c.sections) << c.name;
        // Once more: everything is there now.
        EXPECT_FALSE(codetables::AddMissingCodes(user, shipped).any()) << c.name;
    }
}

// --- The program on files ------------------------------------------------------------------------

struct Outcome {
    // Stays -1 when the spawn failed, when waitpid failed, or when the child ended by a signal
    // instead of exiting.
    int status = -1;
    std::string err;
};

// Starts the program; Wait() collects its exit status and standard error.
class Started {
public:
    // Standard error goes to a file in dir, truncated on every start, so a later start in the same
    // folder replaces the earlier messages. argv points into args, which lives until the
    // constructor ends, after posix_spawn has returned.
    Started(const TempDir& dir, const std::string& shipped, const std::string& user) : errPath_(dir / "stderr") {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> args = {UPDATE_BIN, shipped, user};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // On a failed spawn pid_ is -1, so Wait skips waitpid and reports status -1.
        if (posix_spawn(&pid_, UPDATE_BIN, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // Used by the lock test to look into /proc for this process.
    pid_t pid() const { return pid_; }
    // Reads the error file even when there was nothing to wait for, so a failed start still
    // returns whatever the file holds.
    Outcome Wait() {
        Outcome r;
        int st = 0;
        if (pid_ > 0 && ::waitpid(pid_, &st, 0) == pid_ && WIFEXITED(st)) r.status = WEXITSTATUS(st);
        r.err = ReadFile(errPath_);
        return r;
    }

private:
    std::string errPath_;
    pid_t pid_ = -1;
};

// Starts the program and waits for it at once, for cases that need nothing done while it runs.
Outcome RunUpdate(const TempDir& dir, const std::string& shipped, const std::string& user) {
    return Started(dir, shipped, user).Wait();
}

// dir is declared first, so it is built before the default initializers of the three paths that
// are derived from it. The shipped file gets a byte-order mark, as the installed one has.
struct Files {
    TempDir dir;
    std::string shipped = dir / "shipped.ini", user = dir / "Tessvik.ini", backup = dir / "Tessvik.ini.bak";
    Files() { WriteFile(shipped, kBom + kShipped); }
};

// The first run must add what is missing, name the backup path on standard error, and keep the
// exact original bytes in the backup.
TEST(UpdateCodeTables, AddsOnceKeepsTheOldFileAndThenChangesNothing) {
    Files f;
    // As the launcher writes it, with a comment that only a rewrite drops.
    const std::string mine = kBom +
                             "; my notes\r\n[main]\r\nfilename=/home/u/a.zip\r\n\r\n"
                             "[TETUZUKI]\r\nd051=私の題名\r\n\r\n[関ア第1号]\r\nunit1=TX-1\r\n\r\n";
    // CR LF line ends and a leading comment: any rewrite would change these bytes.
    WriteFile(f.user, mine);

    Outcome first = RunUpdate(f.dir, f.shipped, f.user);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.err.find(f.backup), std::string::npos) << first.err;
    EXPECT_EQ(ReadFile(f.backup), mine);
    const std::string updated = ReadFile(f.user);
    Settings s = Settings::FromBytes(updated);
    // The user's own title survives; d052 and BAND 27 come from the shipped tables.
    EXPECT_EQ(s.Get("TETUZUKI", "d051"), "私の題名");
    EXPECT_EQ(s.Get("TETUZUKI", "d052"), "再免許申請書");
    EXPECT_EQ(s.Get("BAND", "27"), "1200MHz帯");
    EXPECT_EQ(s.Get("main", "filename"), "/home/u/a.zip");
    EXPECT_EQ(s.Get("関ア第1号", "unit1"), "TX-1");

    // The second start finds everything there: no write, no new backup, no message.
    ASSERT_EQ(::unlink(f.backup.c_str()), 0);
    // The backup was deleted first, so any new backup would be seen; with nothing missing the run
    // must be silent.
    Outcome second = RunUpdate(f.dir, f.shipped, f.user);
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.err, "");
    EXPECT_EQ(ReadFile(f.user), updated);
    EXPECT_FALSE(Exists(f.backup));
}

// No byte-order mark, CR LF, a comment and an empty value for COUNTER 0. An empty value counts as
// present, so nothing is added, and the byte-for-byte comparison shows the file was not rewritten.
TEST(UpdateCodeTables, LeavesAFileWithNothingMissingByteForByte) {
    Files f;
    const std::string mine =
        "; comments and spacing survive\r\n[TETUZUKI]\r\nd051=a\r\nd052=b\r\n"
        "[ATESAKI]\r\n01=c\r\n12=d\r\n[BAND]\r\n07=e\r\n27=f\r\n[COUNTER]\r\n0=\r\n1=h\r\n";
    WriteFile(f.user, mine);
    Outcome r = RunUpdate(f.dir, f.shipped, f.user);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(ReadFile(f.user), mine);
    EXPECT_FALSE(Exists(f.backup));
}

TEST(UpdateCodeTables, NeverTouchesAFileItCannotTakeAsSettings) {
    struct Bad {
        const char* name;
        std::string bytes;
    };
    // Three user files the program must refuse: it exits non-zero, says "not updated", and leaves
    // the bytes as they were with no backup.
    const Bad kBad[] = {
        {"text before the first section", "stray\r\n[TETUZUKI]\r\n"},
        {"a section twice", "[BAND]\r\n07=a\r\n[BAND]\r\n08=b\r\n"},
        {"neither UTF-8 nor CP932", "[BAND]\r\n07=\xFF\xFF\r\n"},
    };
    for (const Bad& b : kBad) {
        // A fresh folder for each case, so a backup left by an earlier case cannot hide or fake
        // one from this case.
        Files f;
        WriteFile(f.user, b.bytes);
        Outcome r = RunUpdate(f.dir, f.shipped, f.user);
        EXPECT_NE(r.status, 0) << b.name;
        EXPECT_NE(r.err.find("not updated"), std::string::npos) << b.name << ": " << r.err;
        EXPECT_EQ(ReadFile(f.user), b.bytes) << b.name;
        EXPECT_FALSE(Exists(f.backup)) << b.name;
    }
}

TEST(UpdateCodeTables, MissingFilesAreNoReasonToWrite) {
    Files f;
    // With no user file the run succeeds and does not create one.
    Outcome noUser = RunUpdate(f.dir, f.shipped, f.user);
    EXPECT_EQ(noUser.status, 0);
    EXPECT_FALSE(Exists(f.user));

    WriteFile(f.user, "[main]\r\n");
    // A shipped file that does not exist is a failure, and the user file keeps its bytes.
    Outcome noShipped = RunUpdate(f.dir, f.dir / "absent.ini", f.user);
    EXPECT_NE(noShipped.status, 0);
    EXPECT_EQ(ReadFile(f.user), "[main]\r\n");
}

// True once the process has the lock file open: it is then trying for the lock, which it polls for a
// while rather than blocking on, so /proc/locks shows no waiter.
bool OpensTheLock(pid_t pid, const std::string& lockFile) {
    std::error_code ec;
    // Errors such as the process ending or an fd closing during the scan go into ec: the iterator
    // then ends, or read_symlink returns an empty path that matches nothing, so nothing is thrown.
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec))
        if (std::filesystem::read_symlink(fd.path(), ec) == lockFile) return true;
    return false;
}

// The lock is held in an optional so that reset() can release it in the middle of the test, while
// the update is still waiting.
TEST(UpdateCodeTables, WaitsForTheLockAndAddsToWhatTheHolderWrote) {
    Files f;
    const std::string before = "[main]\r\nfilename=a.zip\r\n\r\n";
    WriteFile(f.user, before);
    std::optional<settingsfile::WriteLock> held(std::in_place, f.user);
    Started update(f.dir, f.shipped, f.user);
    ASSERT_GT(update.pid(), 0);
    // Canonical because the /proc fd links show resolved paths, and the temporary folder's path
    // may pass through a symlink.
    const std::string lockFile = std::filesystem::canonical(f.dir.path()).string() + "/.Tessvik.ini.lock";
    bool waiting = false;
    // Polls at most 2000 times, sleeping 1 ms between tries, so the update has roughly two seconds
    // plus scan time to open the lock file.
    for (int i = 0; i < 2000 && !waiting; ++i) {
        waiting = OpensTheLock(update.pid(), lockFile);
        if (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(waiting) << "the update never asked for the lock";
    // While the lock is held, the update has not written anything.
    EXPECT_EQ(ReadFile(f.user), before);
    // The holder (the launcher, say) saves a model table before it lets go.
    files::ReplaceFile(f.user, before + "[関ア第9号]\r\nunit1=TX-9\r\n\r\n");
    held.reset();

    Outcome r = update.Wait();
    EXPECT_EQ(r.status, 0) << r.err;
    Settings s = Settings::FromBytes(ReadFile(f.user));
    EXPECT_EQ(s.Get("関ア第9号", "unit1"), "TX-9");
    EXPECT_EQ(s.Get("BAND", "27"), "1200MHz帯");
    EXPECT_EQ(ReadFile(f.backup), before + "[関ア第9号]\r\nunit1=TX-9\r\n\r\n");
}

}  // namespace

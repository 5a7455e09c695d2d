// The settings file as users keep it, and as a careless run as root or another program leaves it:
// each case ends in a recorded run or in error 7, and never loses the user's settings, replaces a
// link, breaks a hard link, takes the file from its owner, deletes the user's own files or hangs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>

#include "files_box.h"
#include "fixture_zip.h"
#include "hardening_support.h"
#include "settings_lock.h"

namespace {

using namespace hardening;
namespace fs = std::filesystem;

// The whole standard output a run must print when the settings cannot be read or written, trailing
// newline included; every Error7 case compares against it byte for byte.
const std::string E7 = "Error=0007 ---Cannot Open Tessvik.ini file. \"./Tessvik.ini\"\n";
// Expected output of the cases that delete the settings file first; such runs still count as
// recorded, and RunCase then skips the PDF check because the output is not empty.
const std::string E5 = "Error=0005 ---The form of input file is different.\n";

// Chooses which branch of RunCase judges the run; the checks common to all cases come first, and
// then the case's own check runs.
enum class Outcome {
    Recorded,       // the run is recorded; nothing of the settings is lost
    Error7AtStart,  // the settings cannot be read: nothing converted, nothing written
    Error7AtSave,   // converted, but the settings may not be written: the PDF stays, the file as it was
};

// One scenario: prepare changes the box before the run, and check runs after the common checks and
// must remove whatever it planted, or the final Leftovers check fails. The defaults run as root
// under umask 022 with app.xml -b and expect app.pdf and no output.
struct SettingsCase {
    std::string name;
    std::function<void(const FilesBox&)> prepare;
    Outcome outcome = Outcome::Recorded;
    // May be left empty; RunCase calls it only when it is set.
    std::function<void(const FilesBox&, const runtest::RunResult&)> check = {};
    As as = As::Root;
    bool usersFolder = false;  // the work folder belongs to the other user
    // Passed to Convert; a newly created settings file follows it, for example 0666 under 077
    // gives 0600 and under 002 gives 0664.
    mode_t umask = 022;
    // Must produce the file named by pdf: the cases that pass -o out/app.pdf also set pdf to
    // out/app.pdf.
    std::vector<std::string> args = {"app.xml", "-b"};
    std::string pdf = "app.pdf";
    std::string out = "";  // standard output of a recorded run
};

// Uses stat, which follows links, and reads only a regular file; a FIFO, a link to /dev/zero or a
// missing file gives "" and is never opened. RunCase reads "" as having no earlier settings to
// compare.
std::string SettingsBytes(const FilesBox& box) {
    struct stat st {};
    return ::stat(box.ini().c_str(), &st) == 0 && S_ISREG(st.st_mode) ? box.Get("Tessvik.ini") : "";
}

// Dereferences other only when usersFolder is set; KeptAsUsersKeepIt passes nullopt and none of
// its cases set it. The snapshot is taken after prepare, so it holds the state the case planted.
void RunCase(const SettingsCase& c, const std::optional<OtherUser>& other) {
    SCOPED_TRACE(c.name);
    FilesBox box;
    if (c.usersFolder) box.GiveTo(*other);
    c.prepare(box);
    const std::string before = SettingsBytes(box);

    runtest::RunResult r = box.Convert(c.args, c.as, c.umask);
    // Logs each case; an empty output is printed as "recorded" so the log still shows a line for
    // it.
    std::cout << c.name << ": " << (r.out.empty() ? "recorded\n" : r.out) << r.err;
    // 124 is taken as a hang. Because this is an ASSERT, RunCase returns here and skips the case's
    // own check and the leftover scan.
    ASSERT_NE(r.status, 124) << "the run hung";

    switch (c.outcome) {
    case Outcome::Recorded: {
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        // Both entries must name the input even when the run printed error 5.
        Settings after = box.Saved();
        EXPECT_EQ(after.Get("main", "filename"), "app.xml");  // error 5 records it too
        EXPECT_EQ(after.Get("Args", "infilename"), "app.xml");
        // Compared only when a regular file existed before; Lost must return an empty string,
        // meaning no earlier entry is missing from the new file.
        if (!before.empty()) {
            EXPECT_EQ(Lost(Settings::FromBytes(before), after), "");
        }
        // Runs that print something, such as error 5, are not required to leave a PDF.
        if (c.out.empty()) {
            EXPECT_EQ(box.Get(c.pdf).substr(0, 5), "%PDF-");
        }
        break;
    }
    case Outcome::Error7AtStart:
    case Outcome::Error7AtSave: {
        // Error 7 at start must leave no PDF, and error 7 at save must leave a real one; in both,
        // the settings bytes equal the snapshot, which is "" on both sides for a FIFO or a device
        // link.
        const bool converted = c.outcome == Outcome::Error7AtSave;
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, E7);
        EXPECT_EQ(SettingsBytes(box), before);
        EXPECT_EQ(runtest::Exists(box / c.pdf), converted);
        if (converted) {
            EXPECT_EQ(box.Get(c.pdf).substr(0, 5), "%PDF-");
        }
        break;
    }
    }
    // Runs before the leftover scan so that files the case put there on purpose are gone and only
    // what the converter left is counted.
    if (c.check) c.check(box, r);  // removes what the case put there on purpose
    EXPECT_EQ(Leftovers(box.dir()), std::vector<std::string>{});
}

void MakeDirs(const FilesBox& box, const std::string& name) { fs::create_directories(box / name); }

// A process id that ran a moment ago and no longer does.
pid_t GonePid() {
    // The child exits at once and waitpid reaps it, so the returned id names no running process,
    // unless the system hands it out again.
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

TEST(SettingsFile, KeptAsUsersKeepIt) {
    // live carries this test's own pid, which is still running; gone carries an ended one. The
    // check expects live kept and gone removed, except in a browser build.
    const std::string live = ".Tessvik.ini.~tmp-" + std::to_string(::getpid()) + "-AbC123";
    const std::string gone = ".Tessvik.ini.~tmp-" + std::to_string(GonePid()) + "-AbC123";
    // Names close to the temporary pattern that belong to the user; each must come through with
    // its content unchanged.
    const std::vector<std::string> usersOwn = {".Tessvik.ini.backup", ".Tessvik.ini.AbC123", ".Tessvik.ini.~tmp-",
                                               ".Tessvik.ini.~tmp-1-x"};

    // clang-format off
    const SettingsCase cases[] = {
        {"symbolic link into a dotfiles folder, through a second link",
         [](const FilesBox& box) {
             // The chain ends up as Tessvik.ini → relative link → absolute link → regular file in
             // dotfiles. The check expects every link kept as a link with its target text
             // unchanged, and no temporaries left beside the real file.
             MakeDirs(box, "dotfiles");
             MakeDirs(box, "links");
             fs::rename(box.ini(), box / "dotfiles/Tessvik.ini");
             fs::create_symlink(box / "dotfiles/Tessvik.ini", box / "links/Tessvik.ini");  // absolute
             fs::create_symlink("links/Tessvik.ini", box.ini());                           // relative
         },
         Outcome::Recorded,
         [](const FilesBox& box, const runtest::RunResult&) {
             EXPECT_TRUE(S_ISLNK(Lstat(box.ini()).st_mode));
             EXPECT_EQ(fs::read_symlink(box.ini()), "links/Tessvik.ini");
             EXPECT_TRUE(S_ISLNK(Lstat(box / "links/Tessvik.ini").st_mode));
             EXPECT_TRUE(S_ISREG(Lstat(box / "dotfiles/Tessvik.ini").st_mode));
             EXPECT_EQ(Leftovers(box / "dotfiles"), std::vector<std::string>{});
         }},
        {"second hard link kept by a backup tool",
         [](const FilesBox& box) {
             MakeDirs(box, "backup");
             // The check expects one inode with a link count of 2 afterwards; a write by replacing
             // the file would leave two inodes and a count of 1.
             fs::create_hard_link(box.ini(), box / "backup/Tessvik.ini");
         },
         Outcome::Recorded,
         [](const FilesBox& box, const runtest::RunResult&) {
             EXPECT_EQ(Lstat(box.ini()).st_ino, Lstat(box / "backup/Tessvik.ini").st_ino);
             EXPECT_EQ(Lstat(box.ini()).st_nlink, 2u);
         }},
        {"the user's own files named like temporaries",
         [&](const FilesBox& box) {
             for (const std::string& name : usersOwn) box.Put(name, "the user's " + name);
             box.Put(live, "a writer that still runs");
             box.Put(gone, "a writer killed before its rename");
         },
         Outcome::Recorded,
         [&](const FilesBox& box, const runtest::RunResult&) {
             for (const std::string& name : usersOwn) EXPECT_EQ(box.Get(name), "the user's " + name);
             EXPECT_TRUE(runtest::Exists(box / live));
             // The gone writer's temporary may be removed only outside the browser build; the
             // lines that follow delete all planted files in every build so the leftover scan
             // passes.
             if (!BrowserBuild()) EXPECT_FALSE(runtest::Exists(box / gone));
             fs::remove(box / gone);
             for (const std::string& name : usersOwn) fs::remove(box / name);
             fs::remove(box / live);
         }},
        {"new settings file under umask 077",
         [](const FilesBox& box) { fs::remove(box.ini()); }, Outcome::Recorded,
         [](const FilesBox& box, const runtest::RunResult&) { EXPECT_EQ(Lstat(box.ini()).st_mode & 07777, 0600u); },
         As::Root, false, 077, {"app.xml", "-b"}, "app.pdf", E5},
        {"new settings file under umask 002",
         [](const FilesBox& box) { fs::remove(box.ini()); }, Outcome::Recorded,
         [](const FilesBox& box, const runtest::RunResult&) { EXPECT_EQ(Lstat(box.ini()).st_mode & 07777, 0664u); },
         As::Root, false, 002, {"app.xml", "-b"}, "app.pdf", E5},
        {"symbolic link planted in the lock's place",
         [](const FilesBox& box) { fs::create_symlink(box / "victim", box / ".Tessvik.ini.lock"); },
         Outcome::Error7AtSave,
         [](const FilesBox& box, const runtest::RunResult& r) {
             // The lock's link points at a path that does not exist; the run must not create it
             // through the link, must keep the link and must name it on standard error. The PDF is
             // still written, since the outcome is error 7 at save.
             EXPECT_FALSE(runtest::Exists(box / "victim"));
             EXPECT_TRUE(S_ISLNK(Lstat(box / ".Tessvik.ini.lock").st_mode));
             EXPECT_NE(r.err.find("symbolic link"), std::string::npos) << r.err;
         }},
        {"FIFO in the settings file's place",
         [](const FilesBox& box) {
             // Replaces the settings file with a FIFO, which SettingsBytes never opens; the run
             // must fail before converting and leave the FIFO in place.
             fs::remove(box.ini());
             ::mkfifo(box.ini().c_str(), 0644);
         },
         Outcome::Error7AtStart,
         [](const FilesBox& box, const runtest::RunResult&) { EXPECT_TRUE(S_ISFIFO(Lstat(box.ini()).st_mode)); }},
        {"link to a device",
         [](const FilesBox& box) {
             fs::remove(box.ini());
             // The device is reached through a link; the check expects the link still there and
             // /dev/zero still a character device.
             fs::create_symlink("/dev/zero", box.ini());
         },
         Outcome::Error7AtStart,
         [](const FilesBox& box, const runtest::RunResult&) {
             EXPECT_TRUE(S_ISLNK(Lstat(box.ini()).st_mode));
             EXPECT_TRUE(S_ISCHR(Lstat("/dev/zero").st_mode));
         }},
        {"settings file over 64 MiB",
         [](const FilesBox& box) { fs::resize_file(box.ini(), (std::uintmax_t{64} << 20) + 1); }, Outcome::Error7AtStart,
         [](const FilesBox& box, const runtest::RunResult& r) {
             // (64 << 20) + 1 = 67,108,865 bytes, one byte over the limit that standard error must
             // name; the size must be unchanged.
             EXPECT_EQ(fs::file_size(box.ini()), (std::uintmax_t{64} << 20) + 1);
             EXPECT_NE(r.err.find("64 MiB"), std::string::npos) << r.err;
         }},
    };
    // clang-format on
    for (const SettingsCase& c : cases) RunCase(c, std::nullopt);
}

TEST(SettingsFile, KeptForASecondUser) {
    std::string why;
    const std::optional<OtherUser> other = FindOtherUser(&why);
    // Runs nothing without a second account; why holds the reason that FindOtherUser gave.
    if (!other) GTEST_SKIP() << why;
    // Lstat judges a link itself, not its target; both uid and gid must be the other user's.
    auto ownedByUser = [&](const std::string& path) {
        struct stat st = Lstat(path);
        return st.st_uid == other->uid && st.st_gid == other->gid;
    };

    // clang-format off
    const SettingsCase cases[] = {
        {"a lock file that an older run as root left",
         [](const FilesBox& box) {
             // An empty lock owned by root with mode 0644 cannot be written by the other user, and
             // yet that user's run must still be recorded.
             box.Put(".Tessvik.ini.lock", "");
             Chown(box / ".Tessvik.ini.lock", 0, 0);
             ::chmod((box / ".Tessvik.ini.lock").c_str(), 0644);
         },
         Outcome::Recorded, {}, As::Other, true},
        {"a run as root under umask 077 in the user's folder, then the user's own run",
         [](const FilesBox& box) { ::chmod(box.ini().c_str(), 0640); }, Outcome::Recorded,
         [&](const FilesBox& box, const runtest::RunResult&) {
             // After the root run, the file must keep its owner and its 0640 mode rather than the
             // 0600 that umask 077 would give a new file. The user's own run that follows must
             // then succeed and record next.xml.
             EXPECT_TRUE(ownedByUser(box.ini())) << "the settings file was handed to root";
             EXPECT_EQ(Lstat(box.ini()).st_mode & 07777, 0640u);
             EXPECT_TRUE(ownedByUser(box / ".Tessvik.ini.lock"));
             box.Put("next.xml", fixture::Read("d055_individual.xml"));
             // The test creates next.xml and hands it to the user that reads it in the next run.
             Chown(box / "next.xml", other->uid, other->gid);
             runtest::RunResult next = box.Convert({"next.xml"}, As::Other);
             EXPECT_EQ(next.status, 0) << next.err;
             EXPECT_EQ(next.out, "");
             EXPECT_EQ(box.Saved().Get("main", "filename"), "next.xml");
         },
         As::Root, true, 077},
        {"a settings file the user made read-only",
         [](const FilesBox& box) { ::chmod(box.ini().c_str(), 0444); }, Outcome::Error7AtSave,
         [](const FilesBox& box, const runtest::RunResult&) { EXPECT_EQ(Lstat(box.ini()).st_mode & 07777, 0444u); },
         As::Other, true},
        {"a folder the user cannot write holding a settings file they can",
         [&](const FilesBox& box) {
             // The box folder becomes 0555, so the other user can create nothing in it; only out
             // is theirs. The run must still be recorded and leave no lock file in the box folder.
             MakeDirs(box, "out");
             Chown(box / "out", other->uid, other->gid);
             ::chmod(box.dir().c_str(), 0555);
         },
         Outcome::Recorded,
         [](const FilesBox& box, const runtest::RunResult&) {
             EXPECT_FALSE(runtest::Exists(box / ".Tessvik.ini.lock"));
             ::chmod(box.dir().c_str(), 0755);
         },
         As::Other, true, 022, {"app.xml", "-o", "out/app.pdf"}, "out/app.pdf"},
        {"the same folder, the settings file hard-linked",
         [&](const FilesBox& box) {
             MakeDirs(box, "out");
             Chown(box / "out", other->uid, other->gid);
             // With the folder unwritable and the file hard-linked, the save can only rewrite the
             // file in place: the inode must stay shared, and the link in out must show the new
             // filename.
             fs::create_hard_link(box.ini(), box / "out/Tessvik.ini");
             ::chmod(box.dir().c_str(), 0555);
         },
         Outcome::Recorded,
         [](const FilesBox& box, const runtest::RunResult&) {
             EXPECT_EQ(Lstat(box.ini()).st_ino, Lstat(box / "out/Tessvik.ini").st_ino);
             EXPECT_EQ(Settings::FromBytes(box.Get("out/Tessvik.ini")).Get("main", "filename"), "app.xml");
             ::chmod(box.dir().c_str(), 0755);
         },
         As::Other, true, 022, {"app.xml", "-o", "out/app.pdf"}, "out/app.pdf"},
    };
    // clang-format on
    for (const SettingsCase& c : cases) RunCase(c, other);
}

// A launcher or converter stopped (Ctrl+Z, a debugger) while it holds the lock.
TEST(SettingsFile, ALockNobodyReleasesEndsInError7AndKeepsThePdf) {
    FilesBox box;
    const std::string before = box.Get("Tessvik.ini");
    // The child takes the write lock and stops itself while holding it.
    pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        settingsfile::WriteLock lock(box.ini());
        ::raise(SIGSTOP);
        ::_exit(0);
    }
    int status = 0;
    // WUNTRACED waits until the child has stopped, so the lock is held before Convert starts.
    ASSERT_EQ(::waitpid(holder, &status, WUNTRACED), holder);
    ASSERT_TRUE(WIFSTOPPED(status));

    // The stopped holder is killed only after the run, because SIGKILL also ends a stopped
    // process; waitpid then reaps it.
    runtest::RunResult r = box.Convert({"app.xml", "-b"});
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);

    ASSERT_NE(r.status, 124) << "the run waited for the lock without end";
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, E7);
    // The run must give up, report why, keep the settings bytes unchanged and still leave its PDF.
    EXPECT_NE(r.err.find("the settings file is locked by another program"), std::string::npos) << r.err;
    EXPECT_EQ(box.Get("Tessvik.ini"), before);
    EXPECT_EQ(box.Get("app.pdf").substr(0, 5), "%PDF-");
}

// A small file system of its own, filled up: the write of the settings file fails, also when it
// would be rewritten in place, and the old file stays whole.
TEST(SettingsFile, AFullDiskLeavesTheOldSettings) {
    FilesBox box;
    const std::string disk = box / "disk";
    MakeDirs(box, "disk");
    // Mounting needs privilege; the test is skipped otherwise and reports errno's text.
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                     << "); the full-disk case needs one";
    // The destructor detaches the mount on every way out of the test, including a skip or failure
    // inside the loop.
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};

    // Two passes: a plain file, then one with a second hard link to force the rewrite in place.
    for (bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "rewritten in place (second hard link)" : "temporary file and rename");
        // Clears the previous pass's filler and files so that the next pass starts on a disk with
        // room.
        fs::remove_all(disk + "/work");
        MakeDirs(box, "disk/work");
        const std::string work = disk + "/work";
        // The settings file is copied onto the small disk; all later steps work only on this copy.
        fs::copy_file(box.ini(), work + "/Tessvik.ini");
        if (inPlace) fs::create_hard_link(work + "/Tessvik.ini", work + "/Tessvik.ini.link");
        // Taken while there is room, so that only the write itself meets the full disk.
        { settingsfile::WriteLock lock(work + "/Tessvik.ini"); }
        const std::string before = runtest::ReadFile(work + "/Tessvik.ini");
        {
            // Writes 4096-byte blocks until a write or a flush fails, which leaves at most a few
            // bytes free.
            std::string fill(4096, 'x');
            std::FILE* f = std::fopen((work + "/filler").c_str(), "wb");
            while (std::fwrite(fill.data(), 1, fill.size(), f) == fill.size() && std::fflush(f) == 0) {
            }
            std::fclose(f);
        }
        // Load, set and save run in this process; the 64 KiB value cannot fit, so ConfigSave must
        // throw system_error.
        ConfigLoad(work + "/Tessvik.ini");
        // More than the few bytes that may still be free.
        ConfigSet("main", "filename", std::string(64 * 1024, 'f'));
        EXPECT_THROW(ConfigSave(work + "/Tessvik.ini"), std::system_error);
        // The failed save must leave the old bytes whole.
        EXPECT_EQ(runtest::ReadFile(work + "/Tessvik.ini"), before);
        std::vector<std::string> left = Leftovers(work);
        EXPECT_EQ(left, std::vector<std::string>{});
    }
}

}  // namespace

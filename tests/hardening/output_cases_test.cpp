// Output names that are not a plain PDF in a folder of the user's: devices, FIFOs, sockets, links,
// the converter's own data, folders the user may not write. Each ends in a finished PDF at the
// place the name finally leads to, or in error 4 with nothing touched.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>

#include "files_box.h"
#include "fixture_zip.h"
#include "hardening_support.h"

namespace {

using namespace hardening;
namespace fs = std::filesystem;

const std::string kOld = "an earlier PDF that must not be touched";

// Builds the exact standard-output line of error 4, with the -o value quoted as given:
// E4("pipe.pdf") yields the error text followed by "pipe.pdf" in quotes and one line break.
std::string E4(const std::string& output) {
    return "Error=0004 ---Other application use this output file. \"" + output + "\"\n";
}

// One output-name scenario. prepare shapes a fresh box before the run, and check adds
// case-specific assertions after the shared ones in RunCase.
struct OutputCase {
    std::string name;
    std::function<void(const FilesBox&)> prepare;
    std::string output;  // the -o value
    bool accepted;       // a finished PDF; otherwise error 4
    std::function<void(const FilesBox&, const runtest::RunResult&)> check;
};

// Runs one case and applies the checks every case shares. With As::Other it dereferences
// FindOtherUser unchecked, so callers must first confirm a second user exists.
void RunCase(const OutputCase& c, As as) {
    SCOPED_TRACE(c.name);
    FilesBox box;
    std::string why;
    // The box is handed over before prepare, so whatever prepare creates is made afterwards by the
    // test's own process.
    if (as == As::Other) box.GiveTo(*FindOtherUser(&why));
    c.prepare(box);
    // Snapshots taken before the run; whether the name is accepted or rejected, the municipality
    // list must stay byte-identical and no setting may be lost.
    const std::string jichitai = box.Get("JichitaiCode.txt");
    const Settings before = box.Saved();

    runtest::RunResult r = box.Convert({"app.xml", "-o", c.output, "-b"}, as);
    std::cout << c.name << ": " << (r.out.empty() ? "finished PDF\n" : r.out) << r.err;
    // Status 124 is read as a run that hung, so the case stops here rather than checking output
    // from a run that did not finish.
    ASSERT_NE(r.status, 124) << "the run hung";
    // Exit status is 0 even for error 4, because errors are reported on standard output and in the
    // settings file, not through the status.
    EXPECT_EQ(r.status, 0) << r.err;
    const Settings after = box.Saved();
    EXPECT_EQ(Lost(before, after), "");
    EXPECT_EQ(box.Get("JichitaiCode.txt"), jichitai);
    if (c.accepted) {
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(after.Get("main", "filename"), "app.xml");
        // The opener must be called once, with the name exactly as given (for a link, the link and
        // not its target).
        if (!BrowserBuild()) EXPECT_EQ(r.opened, (std::vector<std::vector<std::string>>{{c.output}}));
    } else {
        EXPECT_EQ(r.out, E4(c.output));
        EXPECT_EQ(after.Get("ERROR", "error"), "0004");
        // A rejected run leaves the recorded file name at its earlier value and opens nothing.
        EXPECT_EQ(after.Get("main", "filename"), kEarlierFile);
        EXPECT_TRUE(r.opened.empty());
    }
    c.check(box, r);
    // Checked for every case, accepted or not: no temporary files remain in the box's folder.
    EXPECT_EQ(Leftovers(box.dir()), std::vector<std::string>{});
}

// Compares the first five bytes; shorter content gives a shorter substring, so it reads as not a
// PDF.
bool IsPdf(const FilesBox& box, const std::string& name) { return box.Get(name).substr(0, 5) == "%PDF-"; }

TEST(OutputFile, EndsAtTheRightPlaceOrInError4) {
    // Decides only whether the device-node case is added, since making such a node needs root.
    const bool root = ::geteuid() == 0;
    std::vector<OutputCase> cases = {
        {"FIFO", [](const FilesBox& box) { ::mkfifo((box / "pipe.pdf").c_str(), 0644); }, "pipe.pdf", false,
         [](const FilesBox& box, const runtest::RunResult&) {
             // Lstat examines the name itself, so this proves the FIFO was left in place rather
             // than replaced by a regular file.
             EXPECT_TRUE(S_ISFIFO(Lstat(box / "pipe.pdf").st_mode));
         }},
        {"socket",
         [](const FilesBox& box) {
             // Binding creates the socket's file at the path, and the file stays after the
             // descriptor is closed, so the run meets a socket node.
             int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un addr{};
             addr.sun_family = AF_UNIX;
             std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", (box / "sock.pdf").c_str());
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
             ::close(fd);
         },
         "sock.pdf", false,
         [](const FilesBox& box, const runtest::RunResult&) {
             EXPECT_TRUE(S_ISSOCK(Lstat(box / "sock.pdf").st_mode));
         }},
        {"symbolic link to an earlier PDF",
         [](const FilesBox& box) {
             fs::create_directory(box / "pdfs");
             box.Put("pdfs/real.pdf", kOld);
             // The link target is relative, so it resolves against the link's own folder. The
             // accepted run must write through it into pdfs/real.pdf and leave link.pdf a link.
             fs::create_symlink("pdfs/real.pdf", box / "link.pdf");
         },
         "link.pdf", true,
         [](const FilesBox& box, const runtest::RunResult&) {
             EXPECT_TRUE(S_ISLNK(Lstat(box / "link.pdf").st_mode));
             EXPECT_TRUE(IsPdf(box, "pdfs/real.pdf"));
             // Also checks the target's folder, where a write through the link could leave its
             // temporaries.
             EXPECT_EQ(Leftovers(box / "pdfs"), std::vector<std::string>{});
         }},
        {"symbolic link to a PDF not yet made",
         [](const FilesBox& box) {
             fs::create_directory(box / "pdfs");
             // An absolute link to a missing file: the accepted run must create the PDF at the
             // target, not replace the link.
             fs::create_symlink(box / "pdfs/new.pdf", box / "link.pdf");
         },
         "link.pdf", true,
         [](const FilesBox& box, const runtest::RunResult&) {
             EXPECT_TRUE(S_ISLNK(Lstat(box / "link.pdf").st_mode));
             EXPECT_TRUE(IsPdf(box, "pdfs/new.pdf"));
         }},
        {"the settings file", [](const FilesBox&) {}, "Tessvik.ini", false,
         [](const FilesBox&, const runtest::RunResult&) {}},
        {"the settings file by another way", [](const FilesBox& box) { fs::create_directory(box / "pdfs"); },
         "./pdfs/../Tessvik.ini", false, [](const FilesBox&, const runtest::RunResult&) {}},
        {"a hard link of the settings file",
         [](const FilesBox& box) { fs::create_hard_link(box.ini(), box / "ini.pdf"); }, "ini.pdf", false,
         [](const FilesBox&, const runtest::RunResult&) {}},
        {"a symbolic link to the settings file",
         [](const FilesBox& box) { fs::create_symlink("Tessvik.ini", box / "ini.pdf"); }, "ini.pdf", false,
         [](const FilesBox& box, const runtest::RunResult&) { EXPECT_TRUE(S_ISLNK(Lstat(box / "ini.pdf").st_mode)); }},
        {"the municipality list", [](const FilesBox&) {}, "JichitaiCode.txt", false,
         [](const FilesBox&, const runtest::RunResult&) {}},
        {"the settings file's lock", [](const FilesBox& box) { box.Put(".Tessvik.ini.lock", ""); }, ".Tessvik.ini.lock",
         false, [](const FilesBox& box, const runtest::RunResult&) { EXPECT_EQ(box.Get(".Tessvik.ini.lock"), ""); }},
    };
    if (root) {
        // As /dev/null would be, without putting the system's own at stake.
        cases.push_back({"device node",
                         [](const FilesBox& box) {
                             ASSERT_EQ(::mknod((box / "null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
                         },
                         "null", false,
                         [](const FilesBox& box, const runtest::RunResult&) {
                             // Checks both the type and the device numbers, so a node that was
                             // removed and made again differently would fail.
                             struct stat st = Lstat(box / "null");
                             EXPECT_TRUE(S_ISCHR(st.st_mode));
                             EXPECT_EQ(st.st_rdev, ::makedev(1, 3));
                         }});
    } else {
        std::cout << "skipped: the device-node case needs root to make a device node\n";
    }
    // Every case here runs as root, so rejections come from what the name leads to, not from
    // permissions.
    for (const OutputCase& c : cases) RunCase(c, As::Root);
}

TEST(OutputFile, NamingTheSettingsFileBeforeItExistsLeavesASettingsFile) {
    FilesBox box;
    // With the settings file gone, naming it is still refused, and the error is then recorded in a
    // settings file the run creates.
    fs::remove(box.ini());
    runtest::RunResult r = box.Convert({"app.xml", "-o", "Tessvik.ini"});
    EXPECT_EQ(r.out, E4("Tessvik.ini"));
    EXPECT_EQ(box.Saved().Get("ERROR", "error"), "0004");
}

TEST(OutputFile, FoldersAndFilesASecondUserMayNotWrite) {
    std::string why;
    if (!FindOtherUser(&why)) GTEST_SKIP() << why;
    // clang-format off
    const OutputCase cases[] = {
        {"a writable PDF in a folder the user cannot write",
         [](const FilesBox& box) {
             // The file is writable (0666) but its folder is read-only (0555), so a write that
             // replaces the file is refused, and the message names the folder.
             fs::create_directory(box / "ro");
             box.Put("ro/app.pdf", kOld);
             ::chmod((box / "ro/app.pdf").c_str(), 0666);
             ::chmod((box / "ro").c_str(), 0555);
         },
         "ro/app.pdf", false,
         [](const FilesBox& box, const runtest::RunResult& r) {
             EXPECT_EQ(box.Get("ro/app.pdf"), kOld);
             EXPECT_NE(r.err.find("the folder ro is not writable"), std::string::npos) << r.err;
         }},
        {"another user's writable PDF in a shared folder with the sticky bit",
         [](const FilesBox& box) {
             // Mode 01777 sets the sticky bit on a world-writable folder; the file was not made by
             // the second user, who must not replace it.
             fs::create_directory(box / "shared");
             box.Put("shared/app.pdf", kOld);
             ::chmod((box / "shared/app.pdf").c_str(), 0666);
             ::chmod((box / "shared").c_str(), 01777);
         },
         "shared/app.pdf", false,
         [](const FilesBox& box, const runtest::RunResult&) { EXPECT_EQ(box.Get("shared/app.pdf"), kOld); }},
        {"a PDF the user made read-only",
         [](const FilesBox& box) {
             // Read-only for everyone, so the second user's run must refuse it and leave kOld in
             // place.
             box.Put("app.pdf", kOld);
             ::chmod((box / "app.pdf").c_str(), 0444);
         },
         "app.pdf", false, [](const FilesBox& box, const runtest::RunResult&) { EXPECT_EQ(box.Get("app.pdf"), kOld); }},
    };
    // clang-format on
    for (const OutputCase& c : cases) RunCase(c, As::Other);
}

// The installed example lies in a folder of the system; the user is pointed to their own copy.
TEST(OutputFile, TheInstalledExampleNamesTheUsersOwnCopy) {
    std::string why;
    const std::optional<OtherUser> other = FindOtherUser(&why);
    if (!other) GTEST_SKIP() << why;
    FilesBox box;
    fs::create_directories(box / "share/examples");
    fs::create_directories(box / "home/.local/share/tessvik/examples");
    const std::string example = fixture::ZipFixture("d055_individual.xml");
    box.Put("share/examples/shinsei.zip", example);
    box.Put("home/.local/share/tessvik/examples/shinsei.zip", example);
    box.GiveTo(*other);
    // The example folders are handed to uid 0 and set to 0755, so the second user can read the
    // example but cannot write beside it.
    Chown(box / "share", 0, 0);
    Chown(box / "share/examples", 0, 0);
    ::chmod((box / "share/examples").c_str(), 0755);

    const std::string input = box / "share/examples/shinsei.zip";
    // HOME points into the box and XDG_DATA_HOME is empty, so the user's own copy is looked up
    // under home/.local/share.
    runtest::RunResult r = box.Convert({input}, As::Other, 022, {{"HOME", box / "home"}, {"XDG_DATA_HOME", ""}});
    // The rejected name is the absolute path built from the input, with zip replaced by pdf in the
    // same folder.
    EXPECT_EQ(r.out, E4(box / "share/examples/shinsei.pdf"));
    EXPECT_EQ(r.err, "Tessvik: the folder " + (box / "share/examples") +
                         " is not writable; convert your own copy of this example instead: " +
                         (box / "home/.local/share/tessvik/examples/shinsei.zip") + "\n");
    // The refusal must create no PDF in the system folder.
    EXPECT_FALSE(runtest::Exists(box / "share/examples/shinsei.pdf"));
}

}  // namespace

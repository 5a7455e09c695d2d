// Orvane.exe's window under Wine and Xvfb, driven from inside Windows by orvane_driver.exe: the
// start, conversions from the command line and Browse, the error box, the model table, the window
// sweep and the remembered position.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "fixture_zip.h"
#include "settings.h"
#include "temp_files.h"
#include "wine_support.h"

namespace {

namespace fs = std::filesystem;

// The controls' numbers (launcher/win32/control_ids.h).
constexpr const char* kMain = "TfrmMain";
constexpr const char* kModel = "TfrmModel";
constexpr const char* edtFileName = "101";
constexpr const char* cbxPDF = "102";
constexpr const char* btnFind = "103";
constexpr const char* btnBrowse = "104";
constexpr const char* btnModel = "105";
constexpr const char* edtApplication = "106";
constexpr const char* edtLicense = "107";
constexpr const char* edtCallsign = "108";
constexpr const char* btnOk = "203";
constexpr const char* Button1 = "204";
constexpr const char* navFirst = "220";
constexpr const char* navInsert = "224";
constexpr const char* navDelete = "225";
constexpr const char* navEdit = "226";
constexpr const char* navPost = "227";
constexpr const char* navCancel = "228";
constexpr const char* grid = "201";
constexpr const char* kRight = "39";
constexpr const char* kTab = "9";
constexpr const char* kF2 = "113";
constexpr const char* kInsert = "45";

const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

struct Driven {
    int status;
    std::string out;
};

// A folder holding both programs, the delivered data and an application; Orvane runs in it.
class OrvaneBox {
public:
    OrvaneBox() {
        fs::copy_file(Env("TESSVIK_WINDOWS_EXE"), dir_ / "Tessvik.exe");
        fs::copy_file(Env("TESSVIK_WINDOWS_ORVANE"), dir_ / "Orvane.exe");
        for (const char* data : {"Tessvik.ini", "JichitaiCode.txt"})
            fs::copy_file(std::string(TESSVIK_DATA_DIR) + "/" + data, dir_ / data);
        // An abolition: it has a licence number and a call sign to show.
        runtest::WriteFile(dir_ / "shinsei.zip", fixture::ZipFixture("d055_individual.xml"));
        ::setenv("TESSVIK_OPENED_LOG", wine::WindowsPath(Opened()).c_str(), 1);
    }
    ~OrvaneBox() {
        if (orvane_ > 0) {
            Drive({"close", kMain});
            if (!Ended(orvane_, 20000)) ::kill(orvane_, SIGKILL);
        }
        for (pid_t viewer : viewers_) {
            ::kill(viewer, SIGKILL);
            wine::Wait(viewer);
        }
    }
    OrvaneBox(const OrvaneBox&) = delete;
    OrvaneBox& operator=(const OrvaneBox&) = delete;

    std::string operator/(const std::string& name) const { return dir_ / name; }
    std::string Opened() const { return dir_ / "opened.log"; }
    Settings Saved() const { return Settings::FromBytes(runtest::ReadFile(dir_ / "Tessvik.ini")); }

    void Start(const std::vector<std::string>& args = {}) {
        orvane_ = wine::StartConverter(dir_.path(), args, dir_ / "orvane.out", dir_ / "Orvane.exe");
        // Once, in the first run on a fresh Wine prefix, the driver's wait (20 s) ended within seconds
        // with status 1, as when Wine cannot start the driver; the wait is asked once more.
        Driven shown = Drive({"wait", kMain});
        if (shown.status == 1) shown = Drive({"wait", kMain});
        ASSERT_EQ(shown.status, 0) << "the window did not show";
    }
    // Closes the window as its close button does and waits for the program to end.
    void Stop() {
        ASSERT_EQ(Drive({"close", kMain}).status, 0);
        ASSERT_TRUE(Ended(orvane_, 30000));
        orvane_ = -1;
    }

    Driven Drive(const std::vector<std::string>& args) const {
        runtest::TempDir tmp;
        pid_t pid = wine::StartConverter(dir_.path(), args, tmp / "out", ORVANE_DRIVER);
        int status = wine::Wait(pid);
        return {status, runtest::ReadFile(tmp / "out")};
    }
    std::string Text(const char* window, const char* control) const { return Drive({"text", window, control}).out; }
    bool Enabled(const char* control) const { return Drive({"enabled", kMain, control}).out == "1\n"; }
    // Waits until the control's text is other than `was`.
    std::string TextOtherThan(const char* control, const std::string& was) const {
        for (int i = 0; i < 120; ++i) {
            std::string now = Text(kMain, control);
            if (now != was) return now;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return was;
    }
    // The control with the keyboard focus once it is `expected` (keys are handled in their turn),
    // or where it is after a while.
    std::string FocusOnceAt(const std::string& expected) const {
        std::string at;
        for (int i = 0; i < 40 && (at = Drive({"focus", kMain}).out) != expected + "\n"; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        return at.substr(0, at.find('\n'));
    }
    // The next message box: its title and text; it is answered with `button`.
    std::pair<std::string, std::string> Box(const char* button = "1") const {
        Driven d = Drive({"box"});
        EXPECT_EQ(d.status, 0) << "no message box";
        Drive({"answer", button});
        size_t cut = d.out.find('\n');
        if (cut == std::string::npos) return {d.out, ""};
        return {d.out.substr(0, cut), d.out.substr(cut + 1)};
    }
    pid_t Viewer(const std::string& title) {
        pid_t pid = wine::StartConverter(dir_.path(), {"viewer", title}, "/dev/null", ORVANE_DRIVER);
        viewers_.push_back(pid);
        return pid;
    }

    // Whether a control of the window is enabled once it is `expected` (clicks are handled in
    // their turn), or as it is after a while.
    bool EnabledSoon(const char* window, const char* control, bool expected) const {
        bool now = !expected;
        for (int i = 0; i < 40 && (now = Drive({"enabled", window, control}).out == "1\n") != expected; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        return now;
    }
    // The model table's rows once they read `expected` (clicks are handled in their turn), or as
    // they are after a while.
    std::string Grid(const std::string& expected) const {
        std::string rows;
        for (int i = 0; i < 40 && (rows = Drive({"grid"}).out) != expected; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        return rows;
    }

    static bool Ended(pid_t pid, int ms) {
        for (int waited = 0; waited < ms; waited += 50) {
            int status;
            if (::waitpid(pid, &status, WNOHANG) == pid) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

private:
    runtest::TempDir dir_;
    pid_t orvane_ = -1;
    std::vector<pid_t> viewers_;
};

bool WaitForFile(const std::string& path, const std::string& containing) {
    for (int i = 0; i < 240; ++i) {
        if (runtest::Exists(path) && runtest::ReadFile(path).find(containing) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return false;
}

struct OrvaneWindow : ::testing::Test {
    void SetUp() override {
        if (!*Env("TESSVIK_WINDOWS_ORVANE") || !*Env("DISPLAY"))
            GTEST_SKIP() << "no Orvane.exe or no display: run ./test.sh for the Windows leg";
    }
    // Converts shinsei.zip from the command line and waits for the results.
    void StartConverted(OrvaneBox& box) {
        box.Start({"shinsei.zip"});
        ASSERT_NE(box.TextOtherThan(edtLicense, ""), "") << "no licence after the conversion";
    }
};

TEST_F(OrvaneWindow, FirstStartIsCentredAndThePositionIsRememberedAcrossARestart) {
    OrvaneBox box;
    box.Start();
    std::istringstream rect(box.Drive({"rect", kMain}).out);
    int left, top, width, height, screenWidth, screenHeight;
    rect >> left >> top >> width >> height >> screenWidth >> screenHeight;
    EXPECT_EQ(left, (screenWidth - width) / 2);
    EXPECT_EQ(top, (screenHeight - height) / 2);
    EXPECT_EQ(box.Drive({"caption", kMain}).out, "Orvane");
    EXPECT_FALSE(box.Enabled(btnBrowse));
    EXPECT_FALSE(box.Enabled(btnModel));
    EXPECT_EQ(box.Text(kMain, edtFileName), "");

    ASSERT_EQ(box.Drive({"move", kMain, "100", "60"}).status, 0);
    box.Stop();
    EXPECT_EQ(box.Saved().Get("main", "left"), "100");
    EXPECT_EQ(box.Saved().Get("main", "top"), "60");
    box.Start();
    std::istringstream again(box.Drive({"rect", kMain}).out);
    again >> left >> top;
    EXPECT_EQ(left, 100);
    EXPECT_EQ(top, 60);
}

TEST_F(OrvaneWindow, TheCommandLinesFileIsConvertedAndBrowseConvertsAgainAndOpensThePdf) {
    OrvaneBox box;
    StartConverted(box);
    Settings saved = box.Saved();
    EXPECT_EQ(box.Text(kMain, edtLicense), saved.Get("main", "license"));
    EXPECT_EQ(box.Text(kMain, edtApplication), saved.Get("main", "application"));
    EXPECT_EQ(box.Text(kMain, edtCallsign), saved.Get("main", "callsign"));
    EXPECT_NE(box.Text(kMain, edtApplication), "");
    EXPECT_NE(box.Text(kMain, edtCallsign), "");
    EXPECT_EQ(box.Drive({"caption", kMain}).out, "Orvane - shinsei.zip");
    EXPECT_EQ(box.Text(kMain, edtFileName), wine::WindowsPath(box / "shinsei.zip"));
    EXPECT_TRUE(box.Enabled(btnBrowse));
    EXPECT_TRUE(box.Enabled(btnModel));

    // Browse makes the PDF anew and hands it to the PDF association (the recording stand-in).
    fs::remove(box / "shinsei.pdf");
    fs::remove(box.Opened());
    ASSERT_EQ(box.Drive({"click", kMain, btnBrowse}).status, 0);
    EXPECT_TRUE(WaitForFile(box.Opened(), "shinsei.pdf")) << "the viewer was not asked to open the PDF";
    EXPECT_TRUE(runtest::Exists(box / "shinsei.pdf"));
}

TEST_F(OrvaneWindow, BlanksAndJapaneseInTheNameReachTheConverterAsTheyAre) {
    // 表 and ソ end in the byte 0x5C in CP932; the converter's command line must keep every name whole.
    OrvaneBox box;
    fs::create_directories(box / "申請 フォルダ");
    fs::copy_file(box / "shinsei.zip", box / "申請 フォルダ/表 ソフト 1.zip");
    box.Start({"申請 フォルダ/表 ソフト 1.zip"});
    EXPECT_NE(box.TextOtherThan(edtLicense, ""), "");
    EXPECT_TRUE(runtest::Exists(box / "申請 フォルダ/表 ソフト 1.pdf"));
    EXPECT_EQ(box.Drive({"caption", kMain}).out, "Orvane - 表 ソフト 1.zip");
}

TEST_F(OrvaneWindow, AnInputTheConverterRefusesShowsTheErrorBox) {
    OrvaneBox box;
    runtest::WriteFile(box / "other.zip", fixture::ZipFixture("d055_individual.xml", "other.xml"));
    box.Start({"other.zip"});
    auto [title, text] = box.Box();
    EXPECT_EQ(title, "Orvane");
    // The number, the converter's message and what to do.
    EXPECT_EQ(text.rfind("Error 6: Input file doesn't exist in zip file. \"shinsei.xml\".\n", 0), 0u) << text;
    EXPECT_NE(text.find("The ZIP archive holds no shinsei.xml"), std::string::npos) << text;
    EXPECT_EQ(box.Text(kMain, edtLicense), "");
}

// On a Japanese desktop the error box says what happened and what to do first, in Japanese, and
// ends with the converter's own line; it is as wide as its widest line, so that nothing breaks a
// line again (a message box does, between any two Japanese characters).
TEST_F(OrvaneWindow, TheJapaneseErrorBoxEndsWithTheConvertersLine) {
    const std::string lang = Env("LANG");
    ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
    ::setenv("LANG", "ja_JP.UTF-8", 1);
    OrvaneBox box;
    runtest::WriteFile(box / "other.zip", fixture::ZipFixture("d055_individual.xml", "other.xml"));
    box.Start({"other.zip"});
    ::unsetenv("LC_ALL");
    ::setenv("LANG", lang.c_str(), 1);
    std::istringstream fits(box.Drive({"boxfits"}).out);
    long widest = 0, width = 0;
    fits >> widest >> width;
    EXPECT_GT(widest, 0);
    EXPECT_LE(widest, width) << "the box breaks its lines again";
    auto [title, text] = box.Box();
    EXPECT_EQ(title, "Orvane");
    EXPECT_EQ(text.rfind("ZIPファイルに shinsei.xml がありません。\n", 0), 0u) << text;
    EXPECT_TRUE(text.ends_with("\n\nエラー 6: Input file doesn't exist in zip file. \"shinsei.xml\".")) << text;
}

TEST_F(OrvaneWindow, TheModelTableIsEditedSavedAndKeptOpenWhenTheSaveFails) {
    OrvaneBox box;
    StartConverted(box);
    const std::string license = box.Text(kMain, edtLicense);
    ASSERT_EQ(box.Drive({"click", kMain, btnModel}).status, 0);
    ASSERT_EQ(box.Drive({"wait", kModel}).status, 0);
    EXPECT_EQ(box.Text(kModel, "202"), license);

    // Two rows added (unit number, then the model in the next cell), shown in unit-number order.
    for (auto [unit, model] : {std::pair{"3", "TX-300"}, std::pair{"1", "TX-100"}}) {
        ASSERT_EQ(box.Drive({"click", kModel, navInsert}).status, 0);
        ASSERT_EQ(box.Drive({"cell", unit}).status, 0);
        box.Drive({"key", kModel, grid, kRight});
        box.Drive({"key", kModel, grid, kF2});
        ASSERT_EQ(box.Drive({"cell", model}).status, 0);
        box.Drive({"key", kModel, grid, "37"});  // back to the unit number
    }
    EXPECT_EQ(box.Grid("1\tTX-100\t\n3\tTX-300\t\n"), "1\tTX-100\t\n3\tTX-300\t\n");
    // Tab stores a cell and opens the next one of the row, as the Linux grid does.
    ASSERT_EQ(box.Drive({"click", kModel, navInsert}).status, 0);
    ASSERT_EQ(box.Drive({"cell", "2", "tab"}).status, 0);
    ASSERT_EQ(box.Drive({"cell", "TX-200", "tab"}).status, 0);
    ASSERT_EQ(box.Drive({"cell", "10W"}).status, 0);
    EXPECT_EQ(box.Grid("1\tTX-100\t\n2\tTX-200\t10W\n3\tTX-300\t\n"), "1\tTX-100\t\n2\tTX-200\t10W\n3\tTX-300\t\n");
    ASSERT_EQ(box.Drive({"click", kModel, navDelete}).status, 0);
    EXPECT_EQ(box.Box("1").first, "確認");
    EXPECT_EQ(box.Grid("1\tTX-100\t\n3\tTX-300\t\n"), "1\tTX-100\t\n3\tTX-300\t\n");
    ASSERT_EQ(box.Drive({"click", kModel, navFirst}).status, 0);

    // A unit number that is no integer is refused, and the fresh row goes again with Cancel.
    ASSERT_EQ(box.Drive({"click", kModel, navInsert}).status, 0);
    ASSERT_EQ(box.Drive({"cell", "x1"}).status, 0);
    auto [refusedTitle, refused] = box.Box();
    EXPECT_EQ(refusedTitle, "Orvane");
    EXPECT_NE(refused.find("'x1'"), std::string::npos) << refused;
    ASSERT_EQ(box.Drive({"click", kModel, navCancel}).status, 0);
    EXPECT_EQ(box.Grid("1\tTX-100\t\n3\tTX-300\t\n"), "1\tTX-100\t\n3\tTX-300\t\n");

    // The current row (unit 1) deleted after the question.
    ASSERT_EQ(box.Drive({"click", kModel, navDelete}).status, 0);
    EXPECT_EQ(box.Box("1").first, "確認");
    EXPECT_EQ(box.Grid("3\tTX-300\t\n"), "3\tTX-300\t\n");

    {
        // Another program holds the settings file's lock: the save fails after its wait, and the
        // dialog stays open with the edits.
        wine::Holder lock("lock", box / ".Tessvik.ini.lock");
        ASSERT_EQ(box.Drive({"click", kModel, btnOk}).status, 0);
        auto [failedTitle, failed] = box.Box();
        EXPECT_EQ(failedTitle, "Orvane");
        EXPECT_EQ(box.Drive({"wait", kModel}).status, 0);
        EXPECT_EQ(box.Grid("3\tTX-300\t\n"), "3\tTX-300\t\n");
        EXPECT_EQ(box.Saved().Get(license, "unit3"), "");
    }
    ASSERT_EQ(box.Drive({"click", kModel, btnOk}).status, 0);
    ASSERT_EQ(box.Drive({"gone", kModel}).status, 0) << box.Drive({"box"}).out;
    EXPECT_EQ(box.Saved().Get(license, "unit3"), "TX-300");
    EXPECT_EQ(box.Saved().Get(license, "unit1"), "");
}

// The Model cell of a row, the navigator's Edit, a model typed, the navigator's Cancel: the row
// reads as before and Post and Cancel are off again, whether the typed model was still in the
// editor or Enter had stored it already.
TEST_F(OrvaneWindow, TheNavigatorsCancelPutsTheEditedRowBack) {
    OrvaneBox box;
    StartConverted(box);
    const std::string license = box.Text(kMain, edtLicense);
    runtest::WriteFile(box / "Tessvik.ini", runtest::ReadFile(box / "Tessvik.ini") + "\n[" + license +
                                                "]\nunit1=TX-100\ncomment1=10W\nunit2=TX-200\n");
    ASSERT_EQ(box.Drive({"click", kMain, btnModel}).status, 0);
    ASSERT_EQ(box.Drive({"wait", kModel}).status, 0);
    const std::string rows = "1\tTX-100\t10W\n2\tTX-200\t\n";
    ASSERT_EQ(box.Grid(rows), rows);
    box.Drive({"key", kModel, grid, kRight});  // the Model cell of the first row
    for (const char* typing : {"type", "cell"}) {
        SCOPED_TRACE(typing);
        ASSERT_EQ(box.Drive({"click", kModel, navEdit}).status, 0);
        ASSERT_EQ(box.Drive({typing, "Abandoned"}).status, 0);
        if (std::string(typing) == "cell") {
            const std::string stored = "1\tAbandoned\t10W\n2\tTX-200\t\n";
            EXPECT_EQ(box.Grid(stored), stored);
        }
        EXPECT_TRUE(box.EnabledSoon(kModel, navCancel, true));
        EXPECT_TRUE(box.EnabledSoon(kModel, navPost, true));
        ASSERT_EQ(box.Drive({"click", kModel, navCancel}).status, 0);
        EXPECT_FALSE(box.EnabledSoon(kModel, navCancel, false));
        EXPECT_FALSE(box.EnabledSoon(kModel, navPost, false));
        EXPECT_EQ(box.Grid(rows), rows);
    }
    ASSERT_EQ(box.Drive({"click", kModel, btnOk}).status, 0);
    ASSERT_EQ(box.Drive({"gone", kModel}).status, 0) << box.Drive({"box"}).out;
    EXPECT_EQ(box.Saved().Get(license, "unit1"), "TX-100");
    EXPECT_EQ(box.Saved().Get(license, "comment1"), "10W");
}

// Insert in the grid of a table without rows adds one, as the navigator's + does.
TEST_F(OrvaneWindow, InsertInAnEmptyTableAddsARow) {
    OrvaneBox box;
    StartConverted(box);
    const std::string license = box.Text(kMain, edtLicense);
    ASSERT_EQ(box.Drive({"click", kMain, btnModel}).status, 0);
    ASSERT_EQ(box.Drive({"wait", kModel}).status, 0);
    EXPECT_EQ(box.Grid(""), "");
    ASSERT_EQ(box.Drive({"key", kModel, grid, kInsert}).status, 0);
    ASSERT_EQ(box.Drive({"cell", "5", "tab"}).status, 0);
    ASSERT_EQ(box.Drive({"cell", "TX-5"}).status, 0);
    EXPECT_EQ(box.Grid("5\tTX-5\t\n"), "5\tTX-5\t\n");
    ASSERT_EQ(box.Drive({"click", kModel, btnOk}).status, 0);
    ASSERT_EQ(box.Drive({"gone", kModel}).status, 0) << box.Drive({"box"}).out;
    EXPECT_EQ(box.Saved().Get(license, "unit5"), "TX-5");
}

TEST_F(OrvaneWindow, AUnitKeyThatIsNoNumberKeepsTheModelTableShut) {
    OrvaneBox box;
    StartConverted(box);
    const std::string license = box.Text(kMain, edtLicense);
    runtest::WriteFile(box / "Tessvik.ini",
                       runtest::ReadFile(box / "Tessvik.ini") + "\n[" + license + "]\nunits=TX-100\n");
    ASSERT_EQ(box.Drive({"click", kMain, btnModel}).status, 0);
    auto [title, text] = box.Box();
    EXPECT_EQ(title, "Orvane");
    EXPECT_NE(text.find("'s'"), std::string::npos) << text;
    EXPECT_EQ(box.Drive({"gone", kModel}).status, 0) << "the dialog opened";
}

TEST_F(OrvaneWindow, TheCaptionsFollowTheUsersLanguage) {
    struct Case {
        const char* locale;
        const char* refer;
        const char* pdfBox;
    };
    const Case kCases[] = {{"en_US.UTF-8", "&Refer", "Output PDF file"},
                           {"ja_JP.UTF-8", "参照(&R)", "PDFファイルを出力"}};
    const std::string lang = Env("LANG");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.locale);
        ::setenv("LC_ALL", c.locale, 1);
        ::setenv("LANG", c.locale, 1);
        OrvaneBox box;
        box.Start();
        ::unsetenv("LC_ALL");
        ::setenv("LANG", lang.c_str(), 1);
        EXPECT_EQ(box.Text(kMain, "103"), c.refer);
        EXPECT_EQ(box.Text(kMain, "102"), c.pdfBox);
    }
}

TEST_F(OrvaneWindow, TheSweepClosesTheViewerOfThePreviousPdfOnly) {
    OrvaneBox box;
    StartConverted(box);
    fs::copy_file(box / "shinsei.zip", box / "second.zip");
    pid_t old = box.Viewer("shinsei.pdf - Viewer");
    pid_t notes = box.Viewer("index.pdf - Notes");
    ASSERT_EQ(box.Drive({"wait", "StandInViewer"}).status, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Another file chosen: shinsei.pdf becomes the previous PDF, whose viewers Browse closes.
    ASSERT_EQ(box.Drive({"settext", kMain, edtFileName, wine::WindowsPath(box / "second.zip")}).status, 0);
    fs::remove(box.Opened());
    ASSERT_EQ(box.Drive({"click", kMain, btnBrowse}).status, 0);
    EXPECT_TRUE(WaitForFile(box.Opened(), "second.pdf"));
    EXPECT_TRUE(OrvaneBox::Ended(old, 10000)) << "the viewer of shinsei.pdf is still open";
    EXPECT_FALSE(OrvaneBox::Ended(notes, 1000)) << "index.pdf's window was closed";
}

// Every Alt+letter of the main window reaches its control: Alt+F moves the focus to the file box
// from each control in turn (reached with Tab, in the design's order), Alt+R, Alt+S and Alt+B
// press Refer, Show Model and Browse. The remembered file brings its licence, so that every
// control takes the focus from the start.
TEST_F(OrvaneWindow, EveryMnemonicReachesItsControl) {
    OrvaneBox box;
    runtest::WriteFile(box / "Tessvik.ini", runtest::ReadFile(box / "Tessvik.ini") + "\n[main]\nfilename=" +
                                                wine::WindowsPath(box / "shinsei.zip") + "\nlicense=L1\n");
    box.Start();
    const char* tabOrder[] = {edtFileName, cbxPDF,         btnFind,    btnBrowse,
                              btnModel,    edtApplication, edtLicense, edtCallsign};
    ASSERT_EQ(box.FocusOnceAt(edtFileName), edtFileName);
    for (size_t k = 1; k < std::size(tabOrder); ++k) {
        for (size_t step = 1; step <= k; ++step) {
            box.Drive({"key", kMain, tabOrder[step - 1], kTab});
            ASSERT_EQ(box.FocusOnceAt(tabOrder[step]), tabOrder[step]) << "Tab from " << tabOrder[step - 1];
        }
        ASSERT_EQ(box.Drive({"alt", kMain, "F"}).status, 0);
        EXPECT_EQ(box.FocusOnceAt(edtFileName), edtFileName) << "Alt+F from control " << tabOrder[k];
    }

    ASSERT_EQ(box.Drive({"alt", kMain, "R"}).status, 0);
    ASSERT_EQ(box.Drive({"dialog", "Select file"}).status, 0) << "Alt+R opened no file dialog";
    ASSERT_EQ(box.Drive({"dismiss", "Select file"}).status, 0);
    // A pressed button keeps the focus, and has it again once the dialog is gone.
    EXPECT_EQ(box.FocusOnceAt(btnFind), btnFind);

    ASSERT_EQ(box.Drive({"alt", kMain, "S"}).status, 0);
    ASSERT_EQ(box.Drive({"wait", kModel}).status, 0) << "Alt+S opened no model table";
    ASSERT_EQ(box.Drive({"click", kModel, Button1}).status, 0);
    ASSERT_EQ(box.Drive({"gone", kModel}).status, 0);
    EXPECT_EQ(box.FocusOnceAt(btnModel), btnModel);

    fs::remove(box.Opened());
    ASSERT_EQ(box.Drive({"alt", kMain, "B"}).status, 0);
    EXPECT_TRUE(WaitForFile(box.Opened(), "shinsei.pdf")) << "Alt+B did not browse";
}

}  // namespace

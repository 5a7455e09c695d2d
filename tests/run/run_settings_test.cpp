// The settings file as a run meets it: files written by the launcher or an editor, and files
// that must not be rewritten at all.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_fixture.h"

namespace {

using runfixture::RunBox;

// Report line for error 7 that each case here expects on standard output, alone unless an earlier
// error line comes before it.
const std::string E7 = "Error=0007 ---Cannot Open Tessvik.ini file. \"./Tessvik.ini\"\n";

// Each case writes a settings file the reader rejects, then runs the binary on a valid
// application: exit status 1, only the error 7 line on standard output, the reason on standard
// error, the file byte for byte as written, no PDF and no viewer started.
TEST(RunSettings, UnreadableSettingsAreReportedAndLeftAlone) {
    struct Case {
        const char* name;
        std::string ini;
        const char* where;  // expected in the reason on standard error
    };
    // All lines end in CRLF. The key case shows that "Top=1" and "top = 2" name the same key, so
    // keys clash regardless of case and of spaces around '='. The last case has no line to name,
    // so only the encoding is checked.
    const Case cases[] = {
        {"entry before the first section", "x = 1\r\n[main]\r\n", "line 1"},
        {"line that is no entry", "[TETUZUKI]\r\nD055 = 無線局廃止届\r\nstray text\r\n", "line 3"},
        {"section twice", "[main]\r\n[A]\r\n[main]\r\n", "line 3"},
        {"key twice", "[main]\r\nTop=1\r\ntop = 2\r\n", "line 3"},
        {"neither UTF-8 nor CP932", "[main]\r\nfilename = \x82\r\n", "CP932"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunBox box;
        // Overwrites the fixture settings that RunBox put in place.
        runtest::WriteFile(box.ini(), c.ini);
        box.Put("app.xml", runfixture::Abolition());
        runtest::RunResult r = box.Run({"app.xml"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, E7);
        EXPECT_NE(r.err.find(c.where), std::string::npos) << r.err;
        EXPECT_EQ(runtest::ReadFile(box.ini()), c.ini);
        EXPECT_FALSE(runtest::Exists(box / "app.pdf"));
        EXPECT_TRUE(r.opened.empty());
    }
}

// A folder where the settings file should be: the run fails at the settings step, and the folder
// is left where it is.
TEST(RunSettings, SettingsThatAreAFolderAreReported) {
    runtest::Sandbox box(TESSVIK_BIN);
    std::filesystem::create_directory(box.ini());
    runtest::RunResult r = box.Run({"app.xml"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, E7);
    EXPECT_TRUE(std::filesystem::is_directory(box.ini()));
}

// The missing input gives error 3 first; the save then fails on the lock, so error 7 follows it
// and the settings bytes stay unchanged.
TEST(RunSettings, SettingsThatCannotBeWrittenStayAsTheyWere) {
    RunBox box;
    // The lock cannot be taken when its companion file is a folder.
    std::filesystem::create_directory(box / ".Tessvik.ini.lock");
    const std::string before = runtest::ReadFile(box.ini());
    runtest::RunResult r = box.Run({"gone.zip"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Error=0003 ---Input file doesn't exist. \"gone.zip\"\n" + E7);
    EXPECT_NE(r.err.find(".Tessvik.ini.lock"), std::string::npos) << r.err;
    EXPECT_EQ(runtest::ReadFile(box.ini()), before);
}

// The BOM is kept and the comment line is dropped. Keys are lowercased and written as "key =
// value", and values are trimmed, while '%' stays literal. The run's own [Args] and [ERROR]
// sections are appended with error 3 for the missing input.
TEST(RunSettings, LauncherWrittenFileComesBackInConverterStyle) {
    runtest::Sandbox box(TESSVIK_BIN);
    runtest::WriteFile(box.ini(),
                       "\xEF\xBB\xBF; written by hand\r\n[main]\r\nTop=5\r\nPDFOut=0\r\nfilename=50% off.zip\r\n\r\n"
                       "[関ア第1号]\r\nunit1=FT-8 100%\r\ncomment1=  spaced  \r\n\r\n");
    box.Run({"gone.zip"});
    EXPECT_EQ(runtest::ReadFile(box.ini()),
              "\xEF\xBB\xBF[main]\r\ntop = 5\r\npdfout = 0\r\nfilename = 50% off.zip\r\n\r\n"
              "[関ア第1号]\r\nunit1 = FT-8 100%\r\ncomment1 = spaced\r\n\r\n"
              "[Args]\r\ninfilename = gone.zip\r\noutfilename = \r\nbrowse = True\r\n\r\n"
              "[ERROR]\r\nerror = 0003\r\nmessage = Input file doesn't exist. \"gone.zip\"\r\n\r\n");
}

TEST(RunSettings, Cp932FileIsRewrittenAsUtf8) {
    runtest::Sandbox box(TESSVIK_BIN);
    // [TETUZUKI] D055 = 廃止 in CP932, as a Japanese editor saves it.
    runtest::WriteFile(box.ini(), "[TETUZUKI]\r\nD055 = \x94\x70\x8e\x7e\r\n");
    box.Run({"gone.zip"});
    // The test reads the rewritten file back, so the lowercase key also checks that the rewrite
    // stores keys lowercased.
    Settings s = runfixture::Saved(box);
    EXPECT_EQ(runtest::ReadFile(box.ini()).substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(s.Get("TETUZUKI", "d055"), "廃止");
}

}  // namespace

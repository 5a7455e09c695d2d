// Run control's three steps called as a caller without the command-line parser calls them (this
// test links run control alone): the same records, report line and PDF as a run of the program.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "fixture_zip.h"
#include "run_control.h"
#include "settings.h"
#include "temp_files.h"

namespace {

std::string Saved(const runtest::TempDir& dir) { return runtest::ReadFile(dir / "Tessvik.ini"); }

TEST(RunSteps, LoadConvertAndSaveWithoutTheCommandLine) {
    runtest::TempDir dir;
    runtest::WriteFile(dir / "Tessvik.ini", runtest::ReadFile(std::string(RUN_FIXTURES) + "/Tessvik.ini"));
    runtest::WriteFile(dir / "in.xml", fixture::Read("d055_run.xml"));
    const auto here = std::filesystem::current_path();
    const std::string path = getenv("PATH");
    std::filesystem::current_path(dir.path());
    setenv("PATH", dir.path().c_str(), 1);  // no viewer to start

    ASSERT_TRUE(LoadRunSettings());
    testing::internal::CaptureStdout();
    EXPECT_TRUE(ConvertAndReport("in.xml", ""));
    EXPECT_TRUE(ConvertAndReport("in.XML", "x.pdf"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error=0002 ---Input file extension isn't 'zip' and 'xml'. \"in.XML\"\n");
    ASSERT_TRUE(SaveRunSettings());

    const Settings saved = Settings::FromBytes(Saved(dir));
    EXPECT_EQ(saved.Get("Args", "infilename"), "in.XML");
    EXPECT_EQ(saved.Get("Args", "outfilename"), "x.pdf");
    EXPECT_EQ(saved.Get("ERROR", "error"), "0002");
    EXPECT_EQ(saved.Get("main", "filename"), "in.xml");
    EXPECT_EQ(saved.Get("main", "callsign"), "JA1ZZZ");
    EXPECT_EQ(runtest::ReadFile(dir / "in.pdf").substr(0, 5), "%PDF-");

    // The next run drops the last run's error when it loads; a file it cannot read is error 7,
    // and the file stays as it is.
    ASSERT_TRUE(LoadRunSettings());
    EXPECT_EQ(ConfigGet("ERROR", "error"), "");
    runtest::WriteFile(dir / "Tessvik.ini", "[a]\r\n[a]\r\n");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadRunSettings());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error=0007 ---Cannot Open Tessvik.ini file. \"./Tessvik.ini\"\n");
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Saved(dir), "[a]\r\n[a]\r\n");

    setenv("PATH", path.c_str(), 1);
    std::filesystem::current_path(here);
}

}  // namespace

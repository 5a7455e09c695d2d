// Every fixture, and the inputs in other encodings, through the Linux build and the browser build
// with the clock fixed by SOURCE_DATE_EPOCH: the browser build must write the very bytes of the
// Linux binary (PDF, report line, settings file), under node as a command line and in Chromium as
// a page runs its library (browser_cases.cpp has the cases).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "browser_build.h"
#include "browser_cases.h"
#include "run_helpers.h"
#include "temp_files.h"

namespace browser {

namespace {

TEST(BrowserFixtures, SameBytesAsTheLinuxBuildUnderNode) {
    for (const Case& c : Cases()) ExpectSame(c, RunLinux(c), RunCommandLine(TESSVIK_BIN, c));
}

TEST(BrowserFixtures, SameBytesAsTheLinuxBuildInChromium) {
    const std::vector<Case> cases = Cases();
    runtest::TempDir dir;
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string folder = dir / ("case" + std::to_string(100 + i));
        std::filesystem::create_directory(folder);
        runtest::WriteFile(folder + "/Tessvik.ini", cases[i].ini);
        runtest::WriteFile(folder + "/JichitaiCode.txt", runtest::ReadFile(TESSVIK_DATA_DIR "/JichitaiCode.txt"));
        runtest::WriteFile(folder + "/" + cases[i].input, cases[i].bytes);
        runtest::WriteFile(folder + "/input", cases[i].input);
    }
    const std::string command = "SOURCE_DATE_EPOCH=" + std::string(kFixedClock) +
                                " NODE_PATH=" + runtest::Quoted(Dir() + "/npm/node_modules") + " node " +
                                runtest::Quoted(BROWSER_TESTS "/chromium-convert.cjs") + " " +
                                runtest::Quoted(Dir() + "/tessvik-wasm.js") + " " + runtest::Quoted(dir.path());
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string folder = dir / ("case" + std::to_string(100 + i));
        const std::string pdf = folder + "/" + PdfName(cases[i].input);
        const Result page{runtest::ReadFile(folder + "/out"), runtest::Exists(pdf) ? runtest::ReadFile(pdf) : "",
                          runtest::ReadFile(folder + "/Tessvik.ini")};
        ExpectSame(cases[i], RunLinux(cases[i]), page);
    }
}

}  // namespace

}  // namespace browser

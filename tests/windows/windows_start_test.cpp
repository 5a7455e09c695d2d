// Starting a program from Windows, as the launcher starts the converter (common/process_start.h):
// a start that fails for a moment is tried again, one that cannot work is reported at once. Wine's
// own momentary failure (ERROR_INTERNAL_ERROR while many of its processes start) comes too seldom
// to be made; a program file held open for writing, as a copy under way holds it, fails the same
// way until it is let go.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "temp_files.h"
#include "wine_support.h"

namespace {

TEST(WindowsStarts, AMomentsFailureIsTriedAgainAndALastingOneIsNot) {
    runtest::TempDir dir;
    // The helper without arguments does nothing: a program that starts and ends.
    std::filesystem::copy_file(std::getenv("TESSVIK_WINDOWS_HELPER"), dir / "program.exe");
    runtest::WriteFile(dir / "broken.exe", "MZ and nothing of a program");
    struct StartCase {
        const char *what, *exe, *hold, *said;
    };
    const StartCase kCases[] = {
        {"held open for writing until the first wait", "program.exe", "held", "started, 1 waits\n"},
        {"free", "program.exe", "free", "started, 0 waits\n"},
        {"missing", "missing.exe", "free", "failed 2, 0 waits\n"},
        {"no program", "broken.exe", "free", "failed 193, 0 waits\n"},
    };
    for (const StartCase& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wine::Output(COMMON_PROBE, {"start", wine::WindowsPath(dir / c.exe), c.hold}), c.said);
    }
}

}  // namespace

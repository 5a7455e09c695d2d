// The conversion without files: document bytes in, PDF bytes or the error out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "fixture_zip.h"
#include "run_control.h"
#include "run_helpers.h"
#include "settings.h"

namespace {

std::string RunSettings() { return runtest::ReadFile(std::string(RUN_FIXTURES) + "/Tessvik.ini"); }

TEST(ConvertDocument, ReturnsThePdfOrTheErrorAndTouchesNoFile) {
    const std::string app = fixture::Read("d055_run.xml");
    std::string unnamed = app;
    unnamed.replace(unnamed.find(">D055<"), 6, ">D099<");
    struct Case {
        const char* name;
        std::string bytes;
        const char* ext;
        int error;
    };
    const Case cases[] = {
        {"plain XML", app, ".xml", 0},
        {"ZIP", fixture::Zip({{"shinsei.xml", app}}), ".zip", 0},
        {"unnamed procedure", unnamed, ".xml", 5},
        {"not an application", "<a/>", ".xml", 5},
        {"ZIP without application", fixture::Zip({{"x.xml", app}}), ".zip", 6},
    };

    runtest::TempDir dir;
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigReset(Settings::FromBytes(RunSettings()));
        testing::internal::CaptureStdout();
        Conversion result = ConvertDocument(c.bytes, c.ext);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(result.error, c.error);
        if (c.error == 0) {
            EXPECT_EQ(result.pdf.substr(0, 5), "%PDF-");
        } else {
            EXPECT_TRUE(result.pdf.empty());
        }
    }
    std::filesystem::current_path(here);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace

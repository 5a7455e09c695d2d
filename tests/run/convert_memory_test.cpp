// The conversion without files: document bytes in, PDF bytes or the error out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "conversion.h"
#include "fixture_zip.h"
#include "run_helpers.h"
#include "settings.h"

namespace {

std::string RunSettings() { return runtest::ReadFile(std::string(RUN_FIXTURES) + "/Tessvik.ini"); }

TEST(ConvertDocument, ReturnsThePdfOrTheErrorAndTouchesNoFile) {
    // Three inputs come from one fixture: the valid application, one whose procedure ID is
    // replaced by an ID the table lacks, and one with the whole 廃止情報 element cut out.
    const std::string app = fixture::Read("d055_run.xml");
    std::string unnamed = app;
    unnamed.replace(unnamed.find(">D055<"), 6, ">D099<");
    std::string missing = app;
    const auto from = missing.find("<p:廃止情報>"), to = missing.find("</p:廃止情報>");
    // The length runs from the opening tag to the end of the closing tag, so no unmatched tag is
    // left behind.
    missing.erase(from, to + std::string("</p:廃止情報>").size() - from);
    struct Case {
        const char* name;
        std::string bytes;
        const char* ext;
        std::optional<ErrorNumber> error;
        // The last two error cases fail before a form is chosen, so they carry no main record; the
        // unnamed procedure fails after one is chosen and does carry it.
        bool main;  // what [main] would record is there: the form was chosen
    };
    const Case cases[] = {
        {"plain XML", app, ".xml", std::nullopt, true},
        {"ZIP", fixture::Zip({{"shinsei.xml", app}}), ".zip", std::nullopt, true},
        {"unnamed procedure", unnamed, ".xml", ErrorNumber::FormDifferent, true},
        {"not an application", "<a/>", ".xml", ErrorNumber::FormDifferent, false},
        {"missing element", missing, ".xml", ErrorNumber::FormDifferent, false},
        {"ZIP without application", fixture::Zip({{"x.xml", app}}), ".zip", ErrorNumber::NoApplicationInZip, false},
    };

    // Working inside an empty temporary directory means any file the conversion writes relative to
    // the current directory shows up in the final is_empty check; the old directory is restored
    // before that check.
    runtest::TempDir dir;
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings are reloaded from the fixture for every case, so nothing one conversion changes
        // can reach the next case's checks.
        const Settings before = Settings::FromBytes(RunSettings());
        ConfigReset(before);
        testing::internal::CaptureStdout();
        Conversion result = ConvertDocument(c.bytes, c.ext);
        // The outcome is returned, not reported: nothing printed, nothing recorded.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(ConfigGet("ERROR", "error"), "");
        EXPECT_EQ(ConfigGet("main", "filename"), before.Get("main", "filename"));
        EXPECT_EQ(result.outcome.error, c.error);
        EXPECT_EQ(result.outcome.main.has_value(), c.main);
        EXPECT_EQ(result.outcome.pdfName, "");
        if (!c.error) {
            EXPECT_EQ(result.pdf.substr(0, 5), "%PDF-");
        } else {
            EXPECT_TRUE(result.pdf.empty());
        }
        // A procedure the table does not name still yields a main record, but with every reported
        // field empty.
        if (c.error == ErrorNumber::FormDifferent && c.main) {
            // What [main] records for a procedure the code table does not name.
            EXPECT_EQ(result.outcome.main->application, "");
            EXPECT_EQ(result.outcome.main->license, "");
            EXPECT_EQ(result.outcome.main->callsign, "");
        }
    }
    std::filesystem::current_path(here);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace

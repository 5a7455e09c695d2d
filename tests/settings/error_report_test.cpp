// The one line on standard output and the ERROR section that every numbered error leaves.
#include <gtest/gtest.h>

#include "error_report.h"
#include "settings.h"
#include "temp_files.h"

namespace {

TEST(OutErrMsg, PrintsTheLineAndRecordsNumberAndMessage) {
    // line is the exact text on standard output, newline included; message is what the ERROR
    // section's message key must hold, which is the same text without the Error=NNNN --- prefix
    // and the newline.
    struct Case {
        ErrorNumber no;
        const char* option;
        const char* line;
        const char* message;
    };
    // An empty option adds nothing. A non-empty one follows the text after a blank, in double
    // quotes, and must come through unchanged, so the backslashes and the percent sign of
    // "100%.XML" stay as they are.
    const Case cases[] = {
        {ErrorNumber::CommandLineRefused, "", "Error=0001 ---Input file name isn't designated.\n",
         "Input file name isn't designated."},
        {ErrorNumber::OutputUnwritable, "D:\\x.pdf",
         "Error=0004 ---Other application use this output file. \"D:\\x.pdf\"\n",
         "Other application use this output file. \"D:\\x.pdf\""},
        {ErrorNumber::NoApplicationInZip, "shinsei.xml",
         "Error=0006 ---Input file doesn't exist in zip file. \"shinsei.xml\"\n",
         "Input file doesn't exist in zip file. \"shinsei.xml\""},
        {ErrorNumber::WrongExtension, "100%.XML",
         "Error=0002 ---Input file extension isn't 'zip' and 'xml'. \"100%.XML\"\n",
         "Input file extension isn't 'zip' and 'xml'. \"100%.XML\""},
    };
    for (const Case& c : cases) {
        // Each case starts from empty settings, so the previous case's ERROR section cannot
        // satisfy its checks.
        ConfigReset();
        testing::internal::CaptureStdout();
        OutErrMsg(c.no, c.option);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        char number[8];
        // %04d pads to four digits, so 4 becomes "0004", the form the error key holds.
        std::snprintf(number, sizeof number, "%04d", NumberOf(c.no));
        EXPECT_EQ(ConfigGet("ERROR", "error"), number);
        EXPECT_EQ(ConfigGet("ERROR", "message"), c.message);
    }
}

TEST(OutErrMsg, ALaterReportReplacesTheEarlierOne) {
    ConfigReset();
    testing::internal::CaptureStdout();
    OutErrMsg(ErrorNumber::InputMissing, "a.zip");
    OutErrMsg(ErrorNumber::FormDifferent);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ConfigGet("ERROR", "error"), "0005");
    EXPECT_EQ(ConfigGet("ERROR", "message"), "The form of input file is different.");
    // Nothing else is recorded: the saved file holds the one section.
    runtest::TempDir dir;
    const std::string ini = dir / "Tessvik.ini";
    ConfigSave(ini);
    // One section in the saved file shows that the second report overwrote the first one's keys
    // rather than adding anything.
    EXPECT_EQ(Settings::FromBytes(runtest::ReadFile(ini)).sections().size(), 1u);
}

}  // namespace

// Runs that reach the form: the PDF, the results in main, the viewer, and how one run's record
// relates to the next.
#include <gtest/gtest.h>

#include <functional>

#include "fixture_zip.h"
#include "run_fixture.h"

namespace {

using runfixture::RunBox;

// One run that should succeed: the input is written from bytes() and passed as the first argument,
// with extraArgs after it.
struct SuccessCase {
    const char* name;
    std::string input;  // file name in the work folder
    std::function<std::string()> bytes;
    std::vector<std::string> extraArgs;
    std::string pdf;  // expected output name
};

std::string Xml() { return runfixture::Abolition(); }
// readme.txt comes first and the application's name is upper case, so the member must be found by
// name without regard to case or position.
std::string AppZip() { return fixture::Zip({{"readme.txt", "x"}, {"SHINSEI.XML", runfixture::Abolition()}}); }

// An empty -o value falls back to the default name, and a -o value starting with a dash is taken
// as a file name.
const SuccessCase kSuccess[] = {
    {"plain XML", "app.xml", Xml, {}, "app.pdf"},
    {"ZIP with an upper-case member", "app.zip", AppZip, {}, "app.pdf"},
    {"with -b", "app.zip", AppZip, {"-b"}, "app.pdf"},
    {"-o with an empty value", "x.y.zip", AppZip, {"-o", ""}, "x.y.pdf"},
    {"-o names the PDF", "app.xml", Xml, {"-o", "out put.pdf", "-b"}, "out put.pdf"},
    {"awkward names recorded unchanged", "100% $(echo x) 'q' \"d\" 無線.zip", AppZip, {"-o", "-100%.pdf"}, "-100%.pdf"},
};

TEST(RunConversion, FinishedPdfIsRecordedAndOpened) {
    for (const SuccessCase& c : kSuccess) {
        SCOPED_TRACE(c.name);
        RunBox box;
        box.Put(c.input, c.bytes());
        std::vector<std::string> args{c.input};
        args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
        runtest::RunResult r = box.Run(args);

        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "");
        Settings s = runfixture::Saved(box);
        EXPECT_TRUE(s.Get("ERROR", "error").empty()) << "an earlier run's error must not survive";
        EXPECT_EQ(s.Get("Args", "infilename"), c.input);
        // outfilename holds the -o value as given. extraArgs[1] is that value in every case with
        // two or more extras, so {"-o", "out put.pdf", "-b"} records "out put.pdf", and a run
        // without -o records "".
        EXPECT_EQ(s.Get("Args", "outfilename"), c.extraArgs.size() >= 2 ? c.extraArgs[1] : "");
        // browse is True and the viewer opens in every case here, with -b or without.
        EXPECT_EQ(s.Get("Args", "browse"), "True");
        EXPECT_EQ(s.Get("main", "filename"), c.input);
        EXPECT_EQ(s.Get("main", "application"), "無線局廃止届");
        EXPECT_EQ(s.Get("main", "license"), "関ア第10001号");
        EXPECT_EQ(s.Get("main", "callsign"), "JA1ZZZ");
        EXPECT_EQ(s.Get("main", "top"), "10");
        EXPECT_EQ(box.Get(c.pdf).substr(0, 5), "%PDF-");
        // A PDF name starting with a dash reaches the viewer as ./-100%.pdf, so it cannot be read
        // as an option.
        std::string target = c.pdf.front() == '-' ? "./" + c.pdf : c.pdf;
        EXPECT_EQ(r.opened, std::vector<std::vector<std::string>>{{target}});
    }
}

TEST(RunConversion, LaterZipMemberWins) {
    RunBox box;
    std::string first = runfixture::Abolition();
    // Six characters, the length of JA1ZZZ, become JA1AAB, which marks the first member.
    first.replace(first.find("JA1ZZZ"), 6, "JA1AAB");
    box.Put("app.zip", fixture::Zip({{"shinsei.xml", first}, {"sinsei.xml", runfixture::Abolition()}}));
    box.Run({"app.zip"});
    // JA1ZZZ comes only from sinsei.xml, so the later member was the one converted.
    EXPECT_EQ(runfixture::Saved(box).Get("main", "callsign"), "JA1ZZZ");
}

TEST(RunConversion, FailureAfterSuccessKeepsMainAndSuccessAfterFailureDropsError) {
    RunBox box;
    box.Put("app.xml", runfixture::Abolition());
    box.Run({"app.xml"});
    box.Run({"gone.xml"});
    Settings s = runfixture::Saved(box);
    // The missing input records error 3, while main still describes the earlier success.
    EXPECT_EQ(s.Get("ERROR", "error"), "0003");
    EXPECT_EQ(s.Get("main", "filename"), "app.xml");
    EXPECT_EQ(s.Get("main", "callsign"), "JA1ZZZ");

    box.Run({"app.xml"});
    bool hasError = false;
    const Settings after = runfixture::Saved(box);
    // The success removes the ERROR section itself, not only its keys.
    for (const auto& section : after.sections()) hasError |= section.name == "ERROR";
    EXPECT_FALSE(hasError);
}

TEST(RunConversion, FirstRunWithoutSettingsFileWritesArgsErrorMain) {
    // A plain Sandbox writes no settings file, unlike RunBox.
    runtest::Sandbox box(TESSVIK_BIN);
    runtest::WriteFile(box / "app.xml", runfixture::Abolition());
    runtest::RunResult r = box.Run({"app.xml"});
    EXPECT_EQ(r.status, 0);
    // Even with a valid application, this first run prints error 5 and leaves an empty PDF, while
    // the exit status stays 0.
    EXPECT_EQ(r.out, "Error=0005 ---The form of input file is different.\n");
    Settings s = runfixture::Saved(box);
    // Stops before the index checks if fewer sections were written; the expected order is Args,
    // ERROR, main.
    ASSERT_EQ(s.sections().size(), 3u);
    EXPECT_EQ(s.sections()[0].name, "Args");
    EXPECT_EQ(s.sections()[1].name, "ERROR");
    EXPECT_EQ(s.sections()[2].name, "main");
    EXPECT_EQ(runtest::ReadFile(box / "app.pdf"), "");
}

}  // namespace

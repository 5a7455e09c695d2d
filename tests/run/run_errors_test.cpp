// Every numbered error of a run, with what it leaves behind: the line on standard output, the
// ERROR section, the Args and main keys, the output file and the viewer.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "fixture_zip.h"
#include "run_fixture.h"

namespace {

using runfixture::RunBox;

// The state of old.pdf after a run: Untouched still holds OLD, and Emptied has been cut to no
// bytes.
enum class Output { Untouched, Emptied };

struct ErrorCase {
    const char* name;
    std::function<void(const RunBox&)> setup;
    std::vector<std::string> args;
    std::string line;   // standard output, exactly; or its beginning when prefixOnly
    bool argsRecorded;  // Args holds this run's input name
    Output output;      // state of old.pdf, which held "OLD" before the run
    bool prefixOnly = false;
};

// Writes the valid application fixture as app.xml.
void App(const RunBox& box) { box.Put("app.xml", runfixture::Abolition()); }

// E1 is a full line with its newline. E5 has none, so cases can append a quoted reason and the
// newline.
const std::string E1 = "Error=0001 ---Input file name isn't designated.\n";
const std::string E5 = "Error=0005 ---The form of input file is different.";

// clang-format off
const ErrorCase kErrors[] = {
    {"no arguments", App, {}, E1, false, Output::Untouched},
    {"two input names", App, {"app.xml", "app.xml"}, E1, false, Output::Untouched},
    {"unknown option", App, {"app.xml", "-x"}, E1, false, Output::Untouched},
    {"-o without a value", App, {"app.xml", "-o"}, E1, false, Output::Untouched},
    {"upper-case extension", [](const RunBox& b) { b.Put("report.XML", runfixture::Abolition()); },
     {"report.XML", "-o", "old.pdf"},
     "Error=0002 ---Input file extension isn't 'zip' and 'xml'. \"report.XML\"\n", true, Output::Untouched},
    {"name that is only an extension", [](const RunBox& b) { b.Put(".xml", runfixture::Abolition()); },
     {".xml", "-o", "old.pdf"},
     "Error=0002 ---Input file extension isn't 'zip' and 'xml'. \".xml\"\n", true, Output::Untouched},
    {"mixed-case zip", [](const RunBox& b) { b.Put("a.Zip", fixture::Zip({{"shinsei.xml", runfixture::Abolition()}})); },
     {"a.Zip", "-o", "old.pdf"},
     "Error=0002 ---Input file extension isn't 'zip' and 'xml'. \"a.Zip\"\n", true, Output::Untouched},
    {"missing input", App, {"missing.zip", "-o", "old.pdf"},
     "Error=0003 ---Input file doesn't exist. \"missing.zip\"\n", true, Output::Untouched},
    {"folder named like an input", [](const RunBox& b) { std::filesystem::create_directory(b / "data.xml"); },
     {"data.xml", "-o", "old.pdf"}, "Error=0003 ---Input file doesn't exist. \"data.xml\"\n", true, Output::Untouched},
    {"output folder missing", App, {"app.xml", "-o", "nodir/x.pdf"},
     "Error=0004 ---Other application use this output file. \"nodir/x.pdf\"\n", true, Output::Untouched},
    {"output is a folder", [](const RunBox& b) { App(b); std::filesystem::create_directory(b / "pdfs"); },
     {"app.xml", "-o", "pdfs"}, "Error=0004 ---Other application use this output file. \"pdfs\"\n", true,
     Output::Untouched},
    {"output is the input", App, {"app.xml", "-o", "app.xml"},
     "Error=0004 ---Other application use this output file. \"app.xml\"\n", true, Output::Untouched},
    {"application only inside a folder of the ZIP",
     [](const RunBox& b) { b.Put("a.zip", fixture::Zip({{"data/shinsei.xml", runfixture::Abolition()}})); },
     {"a.zip", "-o", "old.pdf"}, "Error=0006 ---Input file doesn't exist in zip file. \"shinsei.xml\"\n", true,
     Output::Untouched},
    {"not a ZIP", [](const RunBox& b) { b.Put("a.zip", "PK but not really"); }, {"a.zip", "-o", "old.pdf"},
     E5 + " \"not a readable ZIP archive\"\n", true, Output::Untouched},
    {"not well-formed", [](const RunBox& b) { b.Put("a.xml", "<a>\n<b>\n</a>"); }, {"a.xml", "-o", "old.pdf"},
     E5 + " \"not well-formed XML at line 3\"\n", true, Output::Untouched},
    {"plain XML not in UTF-8", [](const RunBox& b) { b.Put("a.xml", "<a>\x96\xb3\x90\xfc</a>"); },
     {"a.xml", "-o", "old.pdf"}, E5 + " \"the file is not UTF-8 text\"\n", true, Output::Untouched},
    {"well-formed but not an application", [](const RunBox& b) { b.Put("a.xml", "<a><b/></a>"); },
     {"a.xml", "-o", "old.pdf"}, E5, true, Output::Emptied, true},
};
// clang-format on

TEST(RunErrors, EachErrorLeavesItsRecord) {
    // Each case gets a fresh box holding the earlier run's settings, plus old.pdf with OLD, so any
    // write to an output file shows.
    for (const ErrorCase& c : kErrors) {
        SCOPED_TRACE(c.name);
        RunBox box;
        c.setup(box);
        box.Put("old.pdf", "OLD");
        // Keeps app.xml's bytes, when present, to show that no case overwrites the input,
        // including -o app.xml.
        const std::string appBefore = runtest::Exists(box / "app.xml") ? box.Get("app.xml") : "";
        runtest::RunResult r = box.Run(c.args);

        EXPECT_EQ(r.status, 0);
        if (c.prefixOnly) {
            // For the last case, the line goes on past E5 with text this table does not fix.
            EXPECT_EQ(r.out.substr(0, c.line.size()), c.line) << r.out;
        } else {
            EXPECT_EQ(r.out, c.line);
        }
        // Every case prints exactly one line. The ASSERT ends the case before the offsets below
        // read malformed output.
        ASSERT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;

        Settings s = runfixture::Saved(box);
        // "Error=" is six characters, so characters 6 to 9 are the number: "Error=0005 ---..."
        // gives 0005.
        const std::string number = r.out.substr(6, 4);
        EXPECT_EQ(s.Get("ERROR", "error"), number);
        // The message starts after "Error=0005 ---", which is 14 characters, and the final newline
        // is dropped, so E1 records "Input file name isn't designated.".
        EXPECT_EQ(s.Get("ERROR", "message"), r.out.substr(14, r.out.size() - 15));
        // Error 1 cases leave Args from the earlier run; every later error records this run's
        // input name.
        EXPECT_EQ(s.Get("Args", "infilename"), c.argsRecorded ? c.args[0] : runfixture::kEarlierFile);
        if (c.argsRecorded) {
            // Each recorded case lays out its arguments as input, -o, name, so args[2] is the
            // output name.
            EXPECT_EQ(s.Get("Args", "outfilename"), c.args.size() > 2 ? c.args[2] : "");
            EXPECT_EQ(s.Get("Args", "browse"), "True");
        }
        // main keeps the earlier conversion whenever this one stopped before drawing.
        EXPECT_EQ(s.Get("main", "filename"), runfixture::kEarlierFile);
        // JA1AAA and pdfout 1 are the earlier run's values, which stay unchanged in every case,
        // even the one that empties old.pdf.
        EXPECT_EQ(s.Get("main", "callsign"), "JA1AAA");
        EXPECT_EQ(s.Get("main", "pdfout"), "1");
        EXPECT_EQ(box.Get("old.pdf"), c.output == Output::Untouched ? "OLD" : "");
        if (!appBefore.empty()) {
            EXPECT_EQ(box.Get("app.xml"), appBefore);
        }
        // No error opens the viewer.
        EXPECT_TRUE(r.opened.empty());
    }
}

// With no arguments, the numbered line goes to standard output, and the usage and the parser's
// complaint, which names inp, go to standard error.
TEST(RunErrors, ParserComplaintsGoToStandardError) {
    RunBox box;
    runtest::RunResult r = box.Run({});
    EXPECT_EQ(r.out, E1);
    EXPECT_NE(r.err.find("Usage: Tessvik"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("inp"), std::string::npos) << r.err;
}

// Asking for help with -h or --help, even beside a valid input, still ends the run with error 1.
// The help and then E1 as the last line go to standard output, nothing goes to standard error, and
// no PDF is made.
TEST(RunErrors, HelpGoesToStandardOutputFollowedByError1) {
    for (const char* flag : {"-h", "--help"}) {
        RunBox box;
        box.Put("app.xml", runfixture::Abolition());
        runtest::RunResult r = box.Run({"app.xml", flag});
        EXPECT_EQ(r.status, 0);
        for (const char* text :
             {"Usage: Tessvik", "Input file name", "Output file name", "Browse PDF file", "-o,--output"})
            EXPECT_NE(r.out.find(text), std::string::npos) << flag << ": " << text;
        ASSERT_GE(r.out.size(), E1.size());
        EXPECT_EQ(r.out.substr(r.out.size() - E1.size()), E1);
        EXPECT_TRUE(r.err.empty()) << r.err;
        // ERROR records 0001, but Args keeps the earlier run's input, as in the other error 1
        // cases.
        EXPECT_EQ(runfixture::Saved(box).Get("ERROR", "error"), "0001");
        EXPECT_EQ(runfixture::Saved(box).Get("Args", "infilename"), runfixture::kEarlierFile);
        EXPECT_FALSE(runtest::Exists(box / "app.pdf"));
    }
}

// Help and the parser's complaints are in the user's language, chosen as the C library chooses
// the language of messages; the numbered error line and record stay in English whatever it is.
TEST(RunErrors, HelpAndComplaintsFollowTheUserLanguage) {
    struct Case {
        std::map<std::string, std::string> env;
        bool japanese;
    };
    // LC_ALL decides first, then LC_MESSAGES, then LANG. With LC_ALL=ja_JP.eucJP the help is still
    // matched against UTF-8 text, so only the language follows the locale.
    const Case cases[] = {
        {{}, false},
        {{{"LANG", "ja_JP.UTF-8"}}, true},
        {{{"LANG", "en_US.UTF-8"}}, false},
        {{{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "C.UTF-8"}}, true},
        {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, false},
        {{{"LC_ALL", "C"}, {"LANG", "ja_JP.UTF-8"}}, false},
        {{{"LC_ALL", "ja_JP.eucJP"}, {"LC_MESSAGES", "C"}}, true},
        {{{"LC_ALL", ""}, {"LANG", "ja_JP.UTF-8"}}, true},  // set but empty counts as unset
    };
    for (const Case& c : cases) {
        RunBox box;
        // std::map orders its keys, so the label shows the first by name: for LC_MESSAGES and LANG
        // it shows the LANG entry.
        const std::string where = c.env.empty() ? "no locale" : c.env.begin()->first + "=" + c.env.begin()->second;
        runtest::RunResult help = box.Run({"--help"}, c.env);
        const char* usage = c.japanese ? "使い方: Tessvik [オプション] inp" : "Usage: Tessvik [OPTIONS] inp";
        const char* input = c.japanese ? "入力ファイル名（.zip または .xml、必須）" : "Input file name";
        EXPECT_NE(help.out.find(usage), std::string::npos) << where << help.out;
        EXPECT_NE(help.out.find(input), std::string::npos) << where << help.out;
        ASSERT_GE(help.out.size(), E1.size());
        EXPECT_EQ(help.out.substr(help.out.size() - E1.size()), E1) << where;

        // The same box runs again with no arguments, so the ERROR record checked below is this
        // run's.
        runtest::RunResult bare = box.Run({}, c.env);
        EXPECT_EQ(bare.out, E1) << where;
        const char* complaint = c.japanese ? "入力ファイル名を 1 つ指定してください。" : "inp is required";
        EXPECT_NE(bare.err.find(complaint), std::string::npos) << where << bare.err;
        // The recorded message stays in English under every locale.
        EXPECT_EQ(runfixture::Saved(box).Get("ERROR", "message"), "Input file name isn't designated.") << where;
    }
}

// Under a Japanese locale, standard error holds exactly the usage line and one complaint, which
// names the offending argument when there is an extra one.
TEST(RunErrors, JapaneseComplaintsSayWhatWasWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* complaint;
    };
    const Case cases[] = {
        {{"app.xml", "other.xml"}, "解釈できない引数があります（入力ファイルは 1 つだけ指定できます）: other.xml\n"},
        {{"app.xml", "-x"}, "解釈できない引数があります（入力ファイルは 1 つだけ指定できます）: -x\n"},
        {{"app.xml", "-o"}, "-o（--output）の後に出力ファイル名を指定してください。\n"},
    };
    for (const Case& c : cases) {
        RunBox box;
        App(box);
        runtest::RunResult r = box.Run(c.args, {{"LANG", "ja_JP.UTF-8"}});
        EXPECT_EQ(r.out, E1);
        EXPECT_EQ(r.err, std::string("使い方: Tessvik [オプション] inp\n") + c.complaint) << c.args.back();
    }
}

// A start script runs the program by its full path and passes on the name the user typed.
TEST(RunErrors, UsageNamesTheCommandAsTyped) {
    RunBox box;
    struct Case {
        std::map<std::string, std::string> env;
        const char* usage;
    };
    // The usage line takes the command name from TESSVIK_COMMAND_NAME; an empty value falls back
    // to Tessvik. One box serves all three runs.
    const Case cases[] = {{{}, "Usage: Tessvik "},
                          {{{"TESSVIK_COMMAND_NAME", "tessvik"}}, "Usage: tessvik "},
                          {{{"TESSVIK_COMMAND_NAME", ""}}, "Usage: Tessvik "}};
    for (const Case& c : cases) {
        runtest::RunResult r = box.Run({"--help"}, c.env);
        EXPECT_NE(r.out.find(c.usage), std::string::npos) << r.out;
    }
}

TEST(RunErrors, VersionPrintsAndLeavesTheSettingsAlone) {
    RunBox box;
    box.Put("app.xml", runfixture::Abolition());
    const std::string before = runtest::ReadFile(box.ini());
    runtest::RunResult r = box.Run({"--version"});
    EXPECT_EQ(r.status, 0);
    // rfind at position 0 can only match at the start, so this checks that the output begins with
    // "Tessvik ".
    EXPECT_EQ(r.out.rfind("Tessvik ", 0), 0u) << r.out;
    EXPECT_EQ(r.out.find("Error="), std::string::npos) << r.out;
    // The settings file is compared byte for byte with its state before the run.
    EXPECT_EQ(runtest::ReadFile(box.ini()), before);
    EXPECT_TRUE(r.opened.empty());
}

// An application with procedure ID D099 ends in error 5 with no reason on the line. Unlike the
// missing-element case below, it records main with this input and empty results, and it empties
// app.pdf.
TEST(RunErrors, UnnamedProcedureRecordsMainWithEmptyResults) {
    RunBox box;
    box.Put("app.xml", runfixture::WithProcedure("D099"));
    box.Put("app.pdf", "OLD");
    runtest::RunResult r = box.Run({"app.xml"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, E5 + "\n");
    Settings s = runfixture::Saved(box);
    EXPECT_EQ(s.Get("ERROR", "error"), "0005");
    EXPECT_EQ(s.Get("ERROR", "message"), "The form of input file is different.");
    EXPECT_EQ(s.Get("main", "filename"), "app.xml");
    for (const char* key : {"application", "license", "callsign"}) EXPECT_EQ(s.Get("main", key), "") << key;
    EXPECT_EQ(box.Get("app.pdf"), "");
    EXPECT_TRUE(r.opened.empty());
}

TEST(RunErrors, MissingElementEndsTheRunWithoutRecordingMain) {
    RunBox box;
    std::string doc = runfixture::Abolition();
    // Removes the whole 廃止情報 element, from its opening tag to the end of its closing tag.
    auto from = doc.find("<p:廃止情報>"), to = doc.find("</p:廃止情報>");
    doc.erase(from, to + std::string("</p:廃止情報>").size() - from);
    box.Put("app.zip", fixture::Zip({{"shinsei.xml", doc}}));
    box.Put("app.pdf", "OLD");
    runtest::RunResult r = box.Run({"app.zip", "-b"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.substr(0, E5.size()), E5);
    // The error line names the missing element.
    EXPECT_NE(r.out.find("廃止情報"), std::string::npos) << r.out;
    Settings s = runfixture::Saved(box);
    EXPECT_EQ(s.Get("ERROR", "error"), "0005");
    // Here main keeps the earlier run's input, yet app.pdf is still emptied.
    EXPECT_EQ(s.Get("main", "filename"), runfixture::kEarlierFile);
    EXPECT_EQ(box.Get("app.pdf"), "");
    EXPECT_TRUE(r.opened.empty());
}

}  // namespace

// The main window's decisions without the window: start-up and close, the chosen file and what
// follows from it, the converter run and what its end means, the sweep and the model table.
#include <gtest/gtest.h>

#include "core_support.h"
#include "main_core.h"
#include "reports.h"

using namespace launcher;
using coretest::FakeSystem;
using coretest::IniBytes;

namespace {

const Size kOuter{457, 147};

std::string Results(const MainCore& core) {
    MainDisplay d = core.Display();
    return d.application + "|" + d.license + "|" + d.callsign;
}

// A converter that writes the PDF and records its results as the real one does, in the folder it
// was started in.
RunOutcome Converts(FakeSystem& system, const std::vector<std::string>& args,
                    const std::string& license = "関東第99号") {
    system.Write(args.at(2), "%PDF-1.4");
    system.Write(system.file("Tessvik.ini"), "\xEF\xBB\xBF[main]\r\nfilename = " + args.at(0) +
                                                 "\r\napplication = 再免許申請\r\nlicense = " + license +
                                                 "\r\ncallsign = JA1AAA\r\n\r\n");
    return {};
}

struct Fixture {
    FakeSystem system;
    FakeSystem& cwd = system;  // the current folder and its files
    MainCore core{system, Language::English};
    // A stand-in converter file where the launcher looks first, and the given input.
    std::string Prepare(const std::string& input = "a.zip") {
        system.Write(cwd.file("Tessvik"), "stand-in");
        system.Write(cwd.file(input), "PK");
        system.converter = [this](const std::string&, const std::vector<std::string>& args) {
            return Converts(system, args);
        };
        return cwd.file(input);
    }
};

}  // namespace

TEST(MainCore, FirstStartWithoutSettings) {
    Fixture f;
    StartUp start = f.core.FormCreate(kOuter);
    EXPECT_EQ(start.position, (Point{(1920 - 457) / 2, (1080 - 147) / 2}));
    EXPECT_FALSE(start.notice);
    MainDisplay d = f.core.Display();
    EXPECT_EQ(d.caption, "Orvane");
    EXPECT_EQ(d.fileName, "");
    EXPECT_FALSE(d.browseEnabled);
    EXPECT_FALSE(d.showModelEnabled);
    EXPECT_TRUE(d.referEnabled);
    EXPECT_TRUE(d.pdfBeside);
    EXPECT_EQ(Results(f.core), "||");
    EXPECT_EQ(d.versionLine, "Ver. 1.2.3");
    EXPECT_EQ(f.core.PFileName(), ".pdf");
    EXPECT_EQ(f.core.IniPath(), f.cwd.file("Tessvik.ini"));
    EXPECT_FALSE(f.system.Exists(f.cwd.file("Tessvik.ini")));  // nothing written before the close
}

TEST(MainCore, RememberedStateAtStart) {
    struct Case {
        const char* pdfOut;  // nullptr: no key
        bool ticked;
    };
    const Case cases[] = {{"PDFOut=0", false},  {"PDFOut=1", true}, {"PDFOut=True", true},
                          {"PDFOut=yes", true}, {nullptr, true},    {"pdfout = 0", false}};
    for (const Case& c : cases) {
        Fixture f;
        std::string bytes = IniBytes({"[main]", "top=200", "Left=100", "filename=/data/ham/shinsei.zip"});
        if (c.pdfOut) bytes += std::string(c.pdfOut) + "\r\n";
        f.system.Write(f.cwd.file("Tessvik.ini"), bytes);
        StartUp start = f.core.FormCreate(kOuter);
        EXPECT_EQ(start.position, (Point{100, 200}));
        EXPECT_EQ(f.core.Display().pdfBeside, c.ticked) << (c.pdfOut ? c.pdfOut : "absent");
        EXPECT_EQ(f.core.PFileName(), c.ticked ? "/data/ham/shinsei.pdf" : "/data/ham/Orvane.pdf");
        EXPECT_EQ(f.core.Display().caption, "Orvane - shinsei.zip");
        EXPECT_TRUE(f.core.Display().browseEnabled);
    }
}

TEST(MainCore, ChoosingTheRememberedFile) {
    Fixture f;
    f.system.Write(f.cwd.file("Tessvik.ini"),
                   IniBytes({"[main]", "filename=/data/ham/Shinsei.zip", "application=再免許申請",
                             "license=関東第1234号", "callsign=JA1ZZZ"}));
    f.core.FormCreate(kOuter);
    // At start the remembered file brings its results with it.
    EXPECT_EQ(Results(f.core), "再免許申請|関東第1234号|JA1ZZZ");
    EXPECT_TRUE(f.core.Display().showModelEnabled);
    f.core.edtFileNameChange("/data/ham/shinsei.zip");  // same path, other letter case
    EXPECT_EQ(Results(f.core), "||");
    EXPECT_EQ(f.core.DLicense(), "関東第1234号");  // the licence itself stays
    EXPECT_TRUE(f.core.Display().showModelEnabled);
    f.core.edtFileNameChange("/data/ham/Shinsei.zip");  // typed back exactly
    EXPECT_EQ(Results(f.core), "再免許申請|関東第1234号|JA1ZZZ");
    f.core.edtFileNameChange("");
    EXPECT_EQ(f.core.Display().caption, "Orvane");
    EXPECT_FALSE(f.core.Display().browseEnabled);
    EXPECT_TRUE(f.core.Display().showModelEnabled);
    EXPECT_EQ(f.core.PFileName(), ".pdf");
    f.core.cbxPDFClick(false);
    EXPECT_EQ(f.core.PFileName(), "Orvane.pdf");
}

// Typing a name changes it a character at a time: the settings file is read again only when the
// name comes to mean the recorded file, not at every keystroke.
TEST(MainCore, TypingReadsTheSettingsOnlyWhenTheNameBecomesTheRecordedOne) {
    Fixture f;
    f.system.Write(f.cwd.file("Tessvik.ini"),
                   IniBytes({"[main]", "filename=/data/ham/Shinsei.zip", "application=再免許申請",
                             "license=関東第1234号", "callsign=JA1ZZZ"}));
    f.core.FormCreate(kOuter);
    f.core.edtFileNameChange("");
    const int before = f.system.settingsReads;
    std::string typed;
    for (char c : std::string("/data/ham/Shinsei.zip")) {
        typed += c;
        f.core.edtFileNameChange(typed);
        EXPECT_EQ(f.core.Display().fileName, typed);
        EXPECT_EQ(f.core.Display().caption, "Orvane - " + typed.substr(typed.rfind('/') + 1));
    }
    EXPECT_EQ(f.system.settingsReads - before, 1);  // once the whole name stood there
    EXPECT_EQ(Results(f.core), "再免許申請|関東第1234号|JA1ZZZ");
    typed.pop_back();
    f.core.edtFileNameChange(typed);
    EXPECT_EQ(Results(f.core), "||");
    EXPECT_EQ(f.core.PFileName(), "/data/ham/Shinsei.pdf");
    EXPECT_EQ(f.system.settingsReads - before, 1);
}

TEST(MainCore, CloseKeepsWhatOthersWroteMeanwhile) {
    Fixture f;
    f.system.Write(f.cwd.file("Tessvik.ini"), IniBytes({"[MAIN]", "top = 5", "pdfout = 1", "license = L9", "",
                                                        "[TETUZUKI]", "; code table", "D052 = 再免許", ""}));
    f.core.FormCreate(kOuter);
    f.core.SetDFileName("/data/b c.zip");
    f.core.cbxPDFClick(false);
    // The converter rewrites the file while the window is open.
    f.system.Write(f.cwd.file("Tessvik.ini"),
                   f.system.Read(f.cwd.file("Tessvik.ini")) + "[Args]\r\ninfilename = x\r\n\r\n");
    EXPECT_FALSE(f.core.FormClose(Point{40, 30}));
    EXPECT_EQ(f.system.Read(f.cwd.file("Tessvik.ini")),
              IniBytes({"[MAIN]", "top=30", "PDFOut=0", "license=L9", "left=40", "filename=/data/b c.zip", "",
                        "[TETUZUKI]", "D052=再免許", "", "[Args]", "infilename=x", ""}));
}

// A desktop that never told the window where it is (Wayland): the remembered position stays.
TEST(MainCore, CloseWithoutAPositionKeepsTheRememberedOne) {
    Fixture f;
    f.system.Write(f.cwd.file("Tessvik.ini"), IniBytes({"[main]", "top=12", "left=34", ""}));
    f.core.FormCreate(kOuter);
    f.core.SetDFileName("/data/a.zip");
    EXPECT_FALSE(f.core.FormClose(std::nullopt));
    EXPECT_EQ(f.system.Read(f.cwd.file("Tessvik.ini")),
              IniBytes({"[main]", "top=12", "left=34", "filename=/data/a.zip", "PDFOut=1", ""}));
}

TEST(MainCore, SweepTargetsThePreviousPdf) {
    Fixture f;
    f.system.windows = {{1, "a.pdf - Viewer"}, {2, "Orvane - a.pdf"}, {5, "b.pdf - Viewer"}, {6, "notes about a.pdf"}};
    f.core.FormCreate(kOuter);
    f.core.SetDFileName("/data/a.zip");
    f.core.actBrowseExecute();  // the first file chosen has no previous PDF: nothing closes
    EXPECT_TRUE(f.system.closed.empty());
    f.core.SetDFileName("/data/b.zip");
    EXPECT_EQ(f.core.PreviousPFileName(), "/data/a.pdf");
    f.core.cbxPDFClick(false);  // the check box does not change which PDF is the previous one
    EXPECT_EQ(f.core.PreviousPFileName(), "/data/a.pdf");
    f.core.actBrowseExecute();
    EXPECT_EQ(f.system.closed, (std::vector<WindowId>{1, 6}));
    f.system.closed.clear();
    f.core.cbxPDFClick(true);
    f.core.FormClose(Point{0, 0});  // at close the current PDF's viewers go
    EXPECT_EQ(f.system.closed, (std::vector<WindowId>{5}));
}

TEST(MainCore, BrowseWithoutInputStartsNothing) {
    Fixture f;
    f.Prepare();
    f.system.windows = {{7, "gone.pdf"}};
    f.core.FormCreate(kOuter);
    f.core.SetDFileName(f.cwd.file("gone.zip"));
    f.core.SetDFileName(f.cwd.file("missing.zip"));
    Answer a = f.core.actBrowseExecute();
    EXPECT_EQ(f.system.closed, (std::vector<WindowId>{7}));  // the sweep comes first
    ASSERT_TRUE(a.notice);
    EXPECT_EQ(*a.notice, (Notice{NoticeKind::Confirm, "確認", "ファイルが見つかりません"}));
    EXPECT_EQ(f.system.runs, 0);
}

TEST(MainCore, MissingConverter) {
    Fixture f;
    f.system.Write(f.cwd.file("a.zip"), "PK");
    f.core.FormCreate(kOuter);
    Answer refer = f.core.ReferFile(f.cwd.file("a.zip"));
    Answer browse = f.core.actBrowseExecute();
    for (const Answer& a : {refer, browse}) {
        ASSERT_TRUE(a.notice);
        EXPECT_EQ(a.notice->text, "実行ファイルが見つかりません");
        EXPECT_EQ(a.notice->kind, NoticeKind::Confirm);
    }
    EXPECT_EQ(Results(f.core), "||");
    EXPECT_TRUE(f.system.opened.empty());
    EXPECT_EQ(f.system.runs, 0);
}

TEST(MainCore, ConvertsAndShowsTheResults) {
    Fixture f;
    // Blanks, a dollar sign and a double quote travel unchanged; Windows allows no double quote
    // in a file name.
    bool windowsNames = std::filesystem::path::preferred_separator == '\\';
    std::string input = f.Prepare(windowsNames ? "my 'odd' $name.zip" : "my \"odd\" $name.zip");
    f.core.FormCreate(kOuter);
    f.core.cbxPDFClick(false);
    bool busyDuringRun = false;
    f.core.OnBusyChange([&] { busyDuringRun |= f.core.Busy() && !f.core.Display().referEnabled; });
    Answer refer = f.core.ReferFile(input);
    EXPECT_FALSE(refer.notice);
    EXPECT_TRUE(busyDuringRun);
    EXPECT_FALSE(f.core.Busy());
    EXPECT_EQ(f.system.lastProgram, f.cwd.file("Tessvik"));
    EXPECT_EQ(f.system.lastArguments, (std::vector<std::string>{input, "-o", f.cwd.file("Orvane.pdf"), "-b"}));
    EXPECT_EQ(Results(f.core), "再免許申請|関東第99号|JA1AAA");
    EXPECT_TRUE(f.core.Display().showModelEnabled);
    EXPECT_TRUE(f.system.opened.empty());  // Refer leaves the PDF to the converter
    Answer browse = f.core.actBrowseExecute();
    EXPECT_FALSE(browse.notice);
    EXPECT_TRUE(browse.bringToFront);
    EXPECT_EQ(f.system.opened, std::vector<std::string>{f.cwd.file("Orvane.pdf")});
    // The viewer fails to open: told, and the launcher stays behind.
    f.system.openSucceeds = false;
    browse = f.core.actBrowseExecute();
    ASSERT_TRUE(browse.notice);
    EXPECT_EQ(browse.notice->text, "起動の失敗");
    EXPECT_FALSE(browse.bringToFront);
}

TEST(MainCore, ConverterBesideTheLauncher) {
    Fixture f;
    f.Prepare();
    f.system.Remove(f.cwd.file("Tessvik"));
    f.system.Write(f.cwd.file("bin/Tessvik"), "stand-in");
    f.system.exePath = f.cwd.file("bin/Orvane");
    f.core.FormCreate(kOuter);
    f.core.ReferFile(f.cwd.file("a.zip"));
    EXPECT_EQ(f.system.lastProgram, coretest::Text(coretest::Path(f.cwd.file("bin/Tessvik")).lexically_normal()));
    f.system.Write(f.cwd.file("Tessvik"), "stand-in");  // the one in the current folder comes first
    f.core.ReferFile(f.cwd.file("a.zip"));
    EXPECT_EQ(f.system.lastProgram, f.cwd.file("Tessvik"));
}

TEST(MainCore, WhatTheConvertersEndMeans) {
    struct Case {
        const char* name;
        RunOutcome outcome;
        std::string settingsAfter;
        std::string begins;  // the error box's text; empty: no box
    };
    const std::string recorded = IniBytes(
        {"[main]", "license=", "", "[ERROR]", "error=0005", "message=The form of input file is different.", ""});
    const Case cases[] = {
        {"recorded error", {}, recorded, "Error 5: The form of input file is different.\nThe file is not a saved"},
        {"crash", {true, true, 0, ""}, recorded, "The converter stopped abnormally"},
        // A converter that could not rewrite the settings file left the [ERROR] of an earlier run.
        {"exit before [ERROR]",
         {true, false, 1, "Tessvik: cannot write ./Tessvik.ini: No space left on device\n"},
         recorded,
         "The converter ended with code 1"},
        {"clean", {}, IniBytes({"[main]", "license=L2", ""}), ""},
    };
    for (const Case& c : cases) {
        Fixture f;
        std::string input = f.Prepare();
        f.system.Write(f.cwd.file("Tessvik.ini"), IniBytes({"[main]", "filename=" + input, "license=OLD", ""}));
        f.system.converter = [&](const std::string&, const std::vector<std::string>& args) {
            f.system.Write(args.at(2), "");  // the output check leaves an empty PDF
            f.system.Write(f.cwd.file("Tessvik.ini"), c.settingsAfter);
            return c.outcome;
        };
        f.core.FormCreate(kOuter);
        Answer a = f.core.actBrowseExecute();
        if (c.begins.empty()) {
            EXPECT_FALSE(a.notice) << c.name;
            EXPECT_EQ(f.core.DLicense(), "L2");
            continue;
        }
        ASSERT_TRUE(a.notice) << c.name;
        EXPECT_EQ(a.notice->kind, NoticeKind::Error) << c.name;
        EXPECT_EQ(a.notice->title, "Orvane") << c.name;
        EXPECT_TRUE(NoticeText(*a.notice).starts_with(c.begins)) << c.name << ": " << NoticeText(*a.notice);
        EXPECT_TRUE(NoticeText(*a.notice).ends_with(".")) << c.name;
        EXPECT_TRUE(f.system.opened.empty()) << c.name;        // the empty PDF is not opened
        EXPECT_EQ(f.core.DLicense(), "OLD") << c.name;         // no results of this run
        EXPECT_TRUE(f.core.Display().referEnabled) << c.name;  // the window stays usable
    }
}

TEST(MainCore, ConverterErrorTexts) {
    struct Case {
        const char* number;
        const char* message;
        const char* begins;
        const char* advice;  // a part of the sentence on what to do; empty: none
    };
    const Case cases[] = {
        {"0004", "Other application use this output file. \"/d/a.pdf\"",
         "Error 4: Other application use this output file. \"/d/a.pdf\".\n", "open in another program"},
        {"0005", "The form of input file is different.", "Error 5: The form of input file is different.\n",
         "not a saved application"},
        {"0006", "Input file doesn't exist in zip file. \"shinsei.xml\"", "Error 6: ", "holds no shinsei.xml"},
        {"0042", "Something new.", "Error 42: Something new.", ""},
        {"", "Odd.", "Odd.", ""},
    };
    for (const Case& c : cases) {
        std::string text = NoticeText(ConverterErrorNotice(c.number, c.message, Language::English));
        EXPECT_TRUE(text.starts_with(c.begins)) << text;
        std::size_t nl = text.find('\n');
        if (*c.advice)
            EXPECT_NE(text.substr(nl == std::string::npos ? text.size() : nl).find(c.advice), std::string::npos)
                << text;
        else
            EXPECT_EQ(nl, std::string::npos) << text;
    }
    // The converter's own message stays as it wrote it; the rest follows the language. A Japanese
    // reader is told what happened and what to do first, the converter's line last.
    Notice ja = ConverterErrorNotice("0005", "The form of input file is different.", Language::Japanese);
    EXPECT_EQ(ja.text, "保存された申請書ではないか、ファイルが壊れています。");
    EXPECT_TRUE(ja.advice.starts_with("電子申請のサービスからもう一度保存してください。")) << ja.advice;
    EXPECT_EQ(ja.detail, "エラー 5: The form of input file is different.");
    EXPECT_TRUE(NoticeText(ja).starts_with(ja.text + "\n" + ja.advice + "\n\nエラー 5: ")) << NoticeText(ja);
}

TEST(MainCore, ModelTableLoadAndSave) {
    Fixture f;
    const std::string license = "関東第12345号";
    f.system.Write(f.cwd.file("Tessvik.ini"),
                   IniBytes({"[main]", "filename=/data/a.zip", "license=" + license, "", "[" + license + "]", "unit2=B",
                             "unit1=A", "comment1=c1", "", "[TETUZUKI]", "D051=開設", ""}));
    f.core.FormCreate(kOuter);
    ASSERT_EQ(f.core.DLicense(), license);
    EXPECT_FALSE(f.core.LoadModelTable());
    ASSERT_EQ(f.core.Models().RowCount(), 2);
    EXPECT_EQ(f.core.Models().CellText(0, ModelTable::ColComment), "c1");
    f.core.Models().Append({3, "CI-705", ""});
    EXPECT_FALSE(f.core.SaveModelTable(license));
    EXPECT_TRUE(f.system.Read(f.cwd.file("Tessvik.ini"))
                    .ends_with("[" + license + "]\r\nunit1=A\r\ncomment1=c1\r\nunit2=B\r\nunit3=CI-705\r\n\r\n"));

    // A key that is no number: told, and nothing to edit.
    f.system.Write(f.cwd.file("Tessvik.ini"), IniBytes({"[" + license + "]", "unit1=A", "units=B", ""}));
    std::optional<Notice> refused = f.core.LoadModelTable();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text, "'s' は整数ではありません.");
    EXPECT_EQ(refused->kind, NoticeKind::Error);
}

// The settings file cannot be written (here: its bytes cannot be decoded, so it must not be
// rewritten): the save is refused with the reason and the edits stay in the table; the close
// tells the same and leaves the file as it was.
TEST(MainCore, FailedSavesKeepTheFileAndTheEdits) {
    Fixture f;
    const std::string before = "[main]\r\nlicense=L1\r\nfilename=/a\x80\xFF.zip\r\n[TETUZUKI]\r\nD051=\xFD\xFE\r\n";
    f.system.Write(f.cwd.file("Tessvik.ini"), before);
    StartUp start = f.core.FormCreate(kOuter);
    ASSERT_TRUE(start.notice);  // told once, at start
    EXPECT_NE(NoticeText(*start.notice).find("neither UTF-8 nor CP932"), std::string::npos);
    EXPECT_NE(NoticeText(*start.notice).find(f.cwd.file("Tessvik.ini")), std::string::npos);
    f.core.SetDLicense("L1");
    f.core.Models().Append({1, "TX-1", ""});
    std::optional<Notice> save = f.core.SaveModelTable("L1");
    ASSERT_TRUE(save);
    EXPECT_NE(NoticeText(*save).find("could not be saved; your changes are still in the table"), std::string::npos);
    EXPECT_NE(NoticeText(*save).find("neither UTF-8 nor CP932"), std::string::npos);
    EXPECT_EQ(f.core.Models().RowCount(), 1);
    std::optional<Notice> close = f.core.FormClose(Point{1, 2});
    ASSERT_TRUE(close);
    EXPECT_NE(NoticeText(*close).find("position and the chosen file could not be saved"), std::string::npos);
    EXPECT_EQ(f.system.Read(f.cwd.file("Tessvik.ini")), before);
}

TEST(MainCore, FirstDialogFolder) {
    Fixture f;
    f.system.exePath = f.cwd.file("bin/Orvane");
    f.core.FormCreate(kOuter);
    // An installed program's folder is not the user's: the documents folder instead.
    EXPECT_EQ(f.core.ReferDialog().folder, "documents");
    f.system.writable.insert(f.cwd.file("bin"));
    EXPECT_EQ(f.core.ReferDialog().folder, f.cwd.file("bin"));
    EXPECT_EQ(f.core.ReferDialog().proposedName, "");
    // With a file chosen, the dialog starts at it.
    f.core.SetDFileName(f.cwd.file("in/申請.zip"));
    EXPECT_EQ(f.core.ReferDialog().folder, f.cwd.file("in"));
    EXPECT_EQ(f.core.ReferDialog().proposedName, "申請.zip");
}

TEST(MainCore, JapaneseNotices) {
    FakeSystem system;
    MainCore core(system, Language::Japanese);
    system.Write(system.file("Tessvik.ini"), "[main]\r\nfilename=/a\x80\xFF.zip\r\n");
    StartUp start = core.FormCreate(kOuter);
    ASSERT_TRUE(start.notice);
    EXPECT_NE(NoticeText(*start.notice).find("UTF-8 でも CP932"), std::string::npos) << NoticeText(*start.notice);
}

// The error box on a Japanese desktop: what happened and what to do, in Japanese, then the
// converter's own line, its path on a line of its own.
TEST(MainCore, JapaneseErrorBoxTellsWhatToDoBeforeTheConvertersLine) {
    struct Case {
        const char* error;
        std::string message;
        std::vector<std::string> lines;
    };
    const std::string pdf = "/home/taro/ドキュメント/無線局/再免許申請/shinsei.pdf";
    const Case cases[] = {
        {"0004",
         "Other application use this output file. \"" + pdf + "\"",
         {"PDFを書き込めませんでした。", "ほかのプログラムでPDFを開いているときは、そちらで閉じてください。",
          "フォルダーに書き込めないときは、申請書をドキュメントフォルダーに置くか、",
          "「PDFファイルを出力」のチェックを外してください。", "", "エラー 4: Other application use this output file.",
          "\"" + pdf + "\"."}},
        {"0005",
         "The form of input file is different.",
         {"保存された申請書ではないか、ファイルが壊れています。", "電子申請のサービスからもう一度保存してください。",
          "どのファイルでもこのエラーになるときは、", "Tessvik.ini のコード表が失われているかもしれません。", "",
          "エラー 5: The form of input file is different."}},
    };
    for (const Case& c : cases) {
        FakeSystem system;
        MainCore core(system, Language::Japanese);
        system.Write(system.file("Tessvik"), "stand-in");
        system.Write(system.file("a.zip"), "PK");
        system.converter = [&](const std::string&, const std::vector<std::string>&) {
            system.Write(system.file("Tessvik.ini"),
                         IniBytes({"[ERROR]", std::string("error=") + c.error, "message=" + c.message, ""}));
            return RunOutcome{};
        };
        core.FormCreate(kOuter);
        Answer a = core.ReferFile(system.file("a.zip"));
        ASSERT_TRUE(a.notice) << c.error;
        EXPECT_EQ(a.notice->title, "Orvane");
        EXPECT_EQ(NoticeLines(*a.notice), c.lines) << NoticeText(*a.notice);
    }
}

// While the converter runs the window starts nothing else and does not close by Exit; drops are
// refused. Every action's state is the one Display() says.
TEST(MainCore, WhileTheConverterRunsNothingElseStarts) {
    Fixture f;
    std::string input = f.Prepare();
    f.system.Write(f.cwd.file("Tessvik.ini"), IniBytes({"[main]", "filename=" + input, "license=L1", ""}));
    f.core.FormCreate(kOuter);
    std::vector<MainDisplay> seen;
    std::optional<std::string> dropDuringRun = "not asked";
    f.system.converter = [&](const std::string&, const std::vector<std::string>& args) {
        seen.push_back(f.core.Display());
        dropDuringRun = f.core.DropTarget({{input, true}});
        return Converts(f.system, args);
    };
    using main_window::Action;
    for (const MainDisplay& d : {f.core.Display()}) {
        EXPECT_TRUE(d.exitEnabled && d.referEnabled && d.browseEnabled && d.showModelEnabled);
        EXPECT_TRUE(d.fileBoxEditable && d.pdfBoxEnabled);
    }
    f.core.actBrowseExecute();
    ASSERT_EQ(seen.size(), 1u);
    const MainDisplay& running = seen[0];
    EXPECT_FALSE(running.exitEnabled || running.referEnabled || running.browseEnabled || running.showModelEnabled);
    EXPECT_FALSE(running.fileBoxEditable || running.pdfBoxEnabled);
    EXPECT_FALSE(dropDuringRun);
    const MainDisplay after = f.core.Display();
    for (const MainDisplay& d : {running, after}) {
        EXPECT_EQ(d.Enabled(Action::Refer), d.referEnabled);
        EXPECT_EQ(d.Enabled(Action::Browse), d.browseEnabled);
        EXPECT_EQ(d.Enabled(Action::ShowModel), d.showModelEnabled);
        EXPECT_EQ(d.Enabled(Action::Exit), d.exitEnabled);
    }
    EXPECT_TRUE(after.exitEnabled && after.referEnabled);
}

// A drop takes the file at once and asks for the conversion once the drop has returned; what a
// drop does not choose leaves the window as it was.
TEST(MainCore, ADropChoosesTheFileAndConvertsAfterwards) {
    Fixture f;
    std::string input = f.Prepare("in/申請 1.zip");
    f.system.Write(f.cwd.file("notes.txt"), "x");
    f.core.FormCreate(kOuter);
    f.core.SetDFileName("/old/path.zip");
    EXPECT_FALSE(f.core.Drop({{f.cwd.file("notes.txt"), true}}));
    EXPECT_FALSE(f.core.Drop({{input, true}, {input, true}}));
    EXPECT_EQ(f.core.DFileName(), "/old/path.zip");

    std::optional<Answer> dropped = f.core.Drop({{input, true}});
    ASSERT_TRUE(dropped);
    EXPECT_TRUE(dropped->convertAfterwards);
    EXPECT_FALSE(dropped->notice);
    EXPECT_EQ(f.core.Display().fileName, input);
    EXPECT_EQ(f.core.PreviousPFileName(), "/old/path.pdf");
    EXPECT_EQ(f.system.runs, 0);  // not during the drop
    EXPECT_FALSE(f.core.ConvertChosenFile().notice);
    EXPECT_EQ(f.system.lastArguments, (std::vector<std::string>{input, "-o", f.cwd.file("in/申請 1.pdf"), "-b"}));
    EXPECT_EQ(f.core.DLicense(), "関東第99号");
}

// Show Model opens the dialog on the licence current at that moment, and its Ok saves under that
// licence; a table that cannot be loaded is told instead of a dialog.
TEST(MainCore, ShowModelOpensTheCurrentLicencesTable) {
    Fixture f;
    f.system.Write(f.cwd.file("Tessvik.ini"),
                   IniBytes({"[main]", "filename=/d/a.zip", "license=L1", "", "[L1]", "unit1=A", ""}));
    f.core.FormCreate(kOuter);
    ModelDialogStart start = f.core.actShowModelExecute();
    ASSERT_FALSE(start.refused);
    EXPECT_EQ(start.license, "L1");
    EXPECT_EQ(f.core.Models().RowCount(), 1);
    EXPECT_EQ(start.errorNotice("Wrong").title, "Orvane");
    EXPECT_EQ(start.errorNotice("Wrong").text, "Wrong.");
    f.core.Models().Append({2, "B", ""});
    f.core.SetDLicense("L2");  // whatever happens meanwhile, Ok saves the table it opened on
    EXPECT_FALSE(start.save());
    EXPECT_TRUE(f.system.Read(f.cwd.file("Tessvik.ini")).ends_with("[L1]\r\nunit1=A\r\nunit2=B\r\n\r\n"));

    f.system.Write(f.cwd.file("Tessvik.ini"), IniBytes({"[L2]", "unitx=A", ""}));
    ModelDialogStart refused = f.core.actShowModelExecute();
    ASSERT_TRUE(refused.refused);
    EXPECT_EQ(refused.refused->text, "'x' は整数ではありません.");
}

TEST(MainCore, ReferDialogTexts) {
    struct Case {
        Language language;
        const char* title;
        const char* zip;
        const char* xml;
    };
    const Case cases[] = {{Language::English, "Select file", "shinsei file(Zip)", "shinsei file(XML)"},
                          {Language::Japanese, "ファイルの選択", "申請ファイル(Zip)", "申請ファイル(XML)"}};
    for (const Case& c : cases) {
        FakeSystem system;
        MainCore core(system, c.language);
        core.FormCreate(kOuter);
        DialogStart start = core.ReferDialog();
        EXPECT_EQ(start.title, c.title);
        EXPECT_EQ(start.filters, (std::vector<DialogStart::Filter>{{c.zip, "*.zip"}, {c.xml, "*.xml"}}));
        EXPECT_EQ(start.defaultSuffix, "zip");
    }
}

// The core's small rules, each a table: texts, the command line, drops, the sweep's title match,
// the start-up placement, PDF names, the error box and where its lines break, when the window may
// close, and the windows' design (mnemonics and keys, the face, the grid's columns and keys).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "close_gate.h"
#include "command_line.h"
#include "core_support.h"
#include "line_breaks.h"
#include "main_window_design.h"
#include "model_dialog_design.h"
#include "notices.h"
#include "path_names.h"
#include "placement.h"
#include "texts.h"
#include "window_sweep.h"

using namespace launcher;
using coretest::FakeSystem;

TEST(Texts, EveryTextInBothLanguages) {
    for (int i = 0; i < static_cast<int>(TextId::Count); ++i) {
        auto id = static_cast<TextId>(i);
        EXPECT_FALSE(Tr(id, Language::English).empty()) << i;
        EXPECT_FALSE(Tr(id, Language::Japanese).empty()) << i;
    }
    EXPECT_EQ(Tr(TextId::Refer, Language::English), "&Refer");
    EXPECT_EQ(Tr(TextId::Refer, Language::Japanese), "参照(&R)");
    // Japanese by design in either language.
    EXPECT_EQ(Tr(TextId::FileNotFound, Language::English), "ファイルが見つかりません");
    EXPECT_EQ(Tr(TextId::ConfirmCaption, Language::English), "確認");
}

TEST(Texts, Format) {
    EXPECT_EQ(Format("%1 は項目 '%2' です %1", {"7", "UnitNo"}), "7 は項目 'UnitNo' です 7");
    EXPECT_EQ(Format("100% sure, %2 missing", {"x"}), "100% sure, %2 missing");
    EXPECT_EQ(Format("%1", {"%2"}), "%2");  // an argument is not read again
}

TEST(CommandLine, HelpInTheUsersLanguage) {
    EXPECT_TRUE(OrvaneHelpText(Language::English).starts_with("Usage: orvane [FILE]\n"));
    EXPECT_TRUE(OrvaneHelpText(Language::Japanese).starts_with("使い方: orvane [ファイル]\n"));
    EXPECT_EQ(OrvaneVersionText("1.0.0"), "Orvane 1.0.0\n");
}

TEST(CommandLine, Parse) {
    struct Case {
        std::vector<std::string> arguments;
        OrvaneCommand::Kind kind;
        std::string file;  // relative to the base folder below
    };
    const std::string base = coretest::Text(coretest::Path("/home/ham").make_preferred());
    auto in = [&](const char* name) { return AbsoluteClean(name, base); };
    const Case cases[] = {
        {{}, OrvaneCommand::Window, ""},
        {{"in/申請.zip"}, OrvaneCommand::Window, in("in/申請.zip")},
        {{"../x/./a.zip"}, OrvaneCommand::Window, AbsoluteClean("../x/a.zip", base)},
        {{"--help"}, OrvaneCommand::Help, ""},
        {{"a.zip", "-h"}, OrvaneCommand::Help, ""},
        {{"--version"}, OrvaneCommand::Version, ""},
        {{"--", "-a.zip"}, OrvaneCommand::Window, in("-a.zip")},
        {{"--", "--help"}, OrvaneCommand::Window, in("--help")},
        {{"--fast"}, OrvaneCommand::Wrong, ""},
        {{"a.zip", "b.zip"}, OrvaneCommand::Wrong, ""},
        {{""}, OrvaneCommand::Wrong, ""},
    };
    for (const Case& c : cases) {
        std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
        OrvaneCommand command = ParseOrvaneCommand(c.arguments, base, Language::English);
        EXPECT_EQ(command.kind, c.kind) << shown;
        EXPECT_EQ(command.file, c.file) << shown;
        EXPECT_EQ(command.problem.empty(), c.kind != OrvaneCommand::Wrong) << shown;
        EXPECT_EQ(AsksForTerminalAnswer(c.arguments), c.kind == OrvaneCommand::Help || c.kind == OrvaneCommand::Version)
            << shown;
    }
    EXPECT_EQ(ParseOrvaneCommand({"--fast"}, base, Language::English).problem, "unknown option --fast");
    EXPECT_EQ(ParseOrvaneCommand({"--fast"}, base, Language::Japanese).problem, "不明なオプション --fast");
}

TEST(CommandLine, DroppedApplication) {
    FakeSystem system;
    const FakeSystem& cwd = system;
    system.Write(cwd.file("a.zip"), "PK");
    system.Write(cwd.file("b.XML"), "<x/>");
    system.Write(cwd.file("c.pdf"), "%PDF");
    // d.zip is a folder: the system knows it as no file (the desktop systems' own tests check that).
    struct Case {
        std::vector<DraggedItem> items;
        bool taken;
    };
    const Case cases[] = {
        {{{cwd.file("a.zip"), true}}, true},
        {{{cwd.file("b.XML"), true}}, true},  // the converter tells what is wrong with the name
        {{{cwd.file("c.pdf"), true}}, false},
        {{{cwd.file("a.zip"), true}, {cwd.file("b.XML"), true}}, false},
        {{{"https://example.invalid/a.zip", false}}, false},
        {{{cwd.file("d.zip"), true}}, false},  // a folder
        {{{cwd.file("gone.zip"), true}}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        std::optional<std::string> taken = DroppedApplication(c.items, system);
        EXPECT_EQ(taken.has_value(), c.taken) << (c.items.empty() ? "" : c.items[0].path);
        if (taken) {
            EXPECT_EQ(*taken, c.items[0].path);
        }
    }
}

TEST(WindowSweep, WholeNameInTitles) {
    struct Case {
        const char* title;
        bool shows;
    };
    const Case cases[] = {
        {"x.pdf - Viewer", true},
        {"/home/a/x.pdf", true},
        {"Document Viewer — x.pdf", true},
        {"Print \"x.pdf\"?", true},
        {"「x.pdf」を表示", true},
        {"C:\\a\\x.pdf", true},
        {"x.pdf", true},
        {"x.pdf\u3000- 表示", true},
        {"Tax return index.pdf - Notes", false},
        {"x.pdfs", false},
        {"X.pdf - Viewer", false},
        {"index.pdf and x.pdf", true},
    };
    for (const Case& c : cases) EXPECT_EQ(TitleShowsFile(c.title, "x.pdf"), c.shows) << c.title;
    EXPECT_FALSE(TitleShowsFile("anything", ""));
}

TEST(WindowSweep, WindowsToClose) {
    std::string longTitle = std::string(95, 'x') + "a.pdf";  // the name starts at character 96 and is cut
    std::vector<TopWindow> windows = {
        {1, "a.pdf - Viewer"}, {2, "Orvane - a.pdf"},    {3, "A.PDF - Viewer"},     {4, longTitle},
        {5, "b.pdf - Viewer"}, {6, "notes about a.pdf"}, {7, "申請書 a.pdf — 表示"}};
    std::string previous = coretest::Text(coretest::Path("/data/a.pdf").make_preferred());
    EXPECT_EQ(WindowsToClose(windows, previous, "Orvane"), (std::vector<WindowId>{1, 6, 7}));
    EXPECT_TRUE(WindowsToClose(windows, "", "Orvane").empty());
    // A viewer of the scratch PDF carries our name and stays.
    EXPECT_TRUE(WindowsToClose({{8, "Orvane.pdf - Viewer"}}, "/data/Orvane.pdf", "Orvane").empty());
}

TEST(Placement, StartPosition) {
    struct Case {
        const char* name;
        Size screen;
        Size outer;
        Point saved;  // left, top; -1 when absent
        Point expected;
    };
    const Size hd{1920, 1080}, w{457, 147}, framed{459, 168};
    const Case cases[] = {
        {"on screen", hd, w, {100, 200}, {100, 200}},
        {"right edge exact", hd, w, {1920 - 457, 0}, {1463, 0}},
        {"right edge plus one", hd, w, {1920 - 457 + 1, 0}, {731, 466}},
        {"bottom edge exact", hd, w, {0, 1080 - 147}, {0, 933}},
        {"bottom edge plus one", hd, w, {0, 1080 - 147 + 1}, {731, 466}},
        {"top -1", hd, w, {10, -1}, {731, 466}},
        {"left -1", hd, w, {-1, 10}, {731, 466}},
        {"first start", hd, w, {-1, -1}, {731, 466}},
        {"difference 899 truncates", {457 + 899, 147 + 899}, w, {-1, -1}, {449, 449}},
        {"window larger than the screen", {457 - 5, 147 - 5}, w, {0, 0}, {-2, -2}},
        {"framed: first start", hd, framed, {-1, -1}, {730, 456}},
        {"framed: right edge exact", hd, framed, {1920 - 459, 5}, {1461, 5}},
        {"framed: bottom edge plus one", hd, framed, {0, 1080 - 168 + 1}, {730, 456}},
        {"top at the integer limit", hd, w, {0, 2147483647}, {731, 466}},
        {"left at the integer limit", hd, framed, {2147483647, 0}, {730, 456}},
        {"lowest integers", hd, w, {-2147483647 - 1, -2147483647 - 1}, {731, 466}},
    };
    for (const Case& c : cases) {
        Point p = StartPosition(c.saved.x, c.saved.y, c.outer, c.screen);
        EXPECT_EQ(p, c.expected) << c.name << ": " << p.x << "," << p.y;
    }
}

TEST(PathNames, PdfNames) {
    struct Case {
        const char* input;
        const char* beside;
        const char* scratch;
    };
    const Case cases[] = {
        {"/work/shinsei.zip", "/work/shinsei.pdf", "/work/Orvane.pdf"},
        {"/a.b/shinsei", "/a.b/shinsei.pdf", "/a.b/Orvane.pdf"},
        {"/d/x.tar.zip", "/d/x.tar.pdf", "/d/Orvane.pdf"},
        {"shinsei.xml", "shinsei.pdf", "Orvane.pdf"},
        {"", ".pdf", "Orvane.pdf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PdfNameFor(c.input, true), c.beside) << c.input;
        EXPECT_EQ(PdfNameFor(c.input, false), c.scratch) << c.input;
    }
    EXPECT_EQ(FileNamePart("/data/申請 1.zip"), "申請 1.zip");
    EXPECT_EQ(FolderOf("/data/a.zip"), "/data");
    EXPECT_EQ(FolderOf("/a.zip"), "/");
    EXPECT_EQ(StemOf("Orvane.exe"), "Orvane");
}

// Windows paths, as the Windows window hands them over: "\" and a drive's ":" separate there; on
// Linux they are characters of a name like any other.
TEST(PathNames, WindowsPaths) {
    struct Case {
        const char* call;
        std::string got;
        const char* windows;
        const char* posix;  // nullptr: Windows only
    };
    const Case cases[] = {
        {"FileNamePart", FileNamePart("C:\\ハム\\申請 1.zip"), "申請 1.zip", "C:\\ハム\\申請 1.zip"},
        {"FileNamePart drive-relative", FileNamePart("C:a.zip"), "a.zip", "C:a.zip"},
        {"FolderOf", FolderOf("C:\\ハム\\a.zip"), "C:\\ハム", ""},
        {"FolderOf drive root", FolderOf("C:\\a.zip"), "C:\\", ""},
        {"FolderOf drive-relative", FolderOf("C:a.zip"), "C:", ""},
        {"FolderOf mixed", FolderOf("C:/data\\a.zip"), "C:/data", "C:"},
        {"FolderOf share", FolderOf("\\\\server\\share\\a.zip"), "\\\\server\\share", ""},
        {"PdfNameFor beside", PdfNameFor("C:\\a.b\\shinsei", true), "C:\\a.b\\shinsei.pdf", "C:\\a.pdf"},
        {"PdfNameFor scratch", PdfNameFor("D:\\x\\s.zip", false), "D:\\x\\Orvane.pdf", "Orvane.pdf"},
        {"AbsoluteClean relative", AbsoluteClean("..\\in\\a.zip", "C:\\ham\\out"), "C:\\ham\\in\\a.zip", nullptr},
        {"AbsoluteClean slashes", AbsoluteClean("C:/ham/./in/../a.zip", "D:\\"), "C:\\ham\\a.zip", nullptr},
        {"AbsoluteClean root", AbsoluteClean("C:\\", "D:\\"), "C:\\", nullptr},
        {"AbsoluteClean trailing", AbsoluteClean("C:\\ham\\", "D:\\"), "C:\\ham", nullptr},
        // A network share, given and as the current folder.
        {"AbsoluteClean share", AbsoluteClean("\\\\server\\share\\in\\..\\a.zip", "C:\\"), "\\\\server\\share\\a.zip",
         nullptr},
        {"AbsoluteClean in a share", AbsoluteClean("in/./a.zip", "\\\\server\\share\\"), "\\\\server\\share\\in\\a.zip",
         nullptr},
        {"AbsoluteClean share's root", AbsoluteClean("//server/share/", "C:\\"), "\\\\server\\share", nullptr},
    };
    bool windows = std::filesystem::path::preferred_separator == '\\';
    for (const Case& c : cases) {
        const char* expected = windows ? c.windows : c.posix;
        if (expected) {
            EXPECT_EQ(c.got, expected) << c.call;
        }
    }
}

TEST(Notices, ErrorBox) {
    EXPECT_EQ(ErrorBoxTitle("ORVANE.EXE"), "Orvane");
    EXPECT_EQ(ErrorBoxTitle("orvane"), "orvane");
    EXPECT_EQ(ErrorBoxTitle("Orvane.test.exe"), "Orvane");
    EXPECT_EQ(ErrorBoxText("Done"), "Done.");
    EXPECT_EQ(ErrorBoxText("Done."), "Done.");
    EXPECT_EQ(ErrorBoxText("保存しました。"), "保存しました。");
}

// Where a box's lines break: a Japanese sentence per line, never inside a word or before what may
// not begin a line, a quoted path on a line of its own and no path ever broken.
TEST(Notices, LineBreaks) {
    struct Case {
        const char* text;
        int columns;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Not 「…ファイルだけで／す。」: at the blanks around the Latin words instead.
        {"変換できるのは、名前が小文字の .zip または .xml で終わるファイルだけです。",
         40,
         {"変換できるのは、名前が小文字の", ".zip または", ".xml で終わるファイルだけです。"}},
        {"変換できるのは、名前が小文字の .zip または .xml で終わるファイルだけです。",
         kBoxColumns,
         {"変換できるのは、名前が小文字の .zip または .xml で終わるファイルだけです。"}},
        // After 、 first, then before a bracket or after a particle; 」 never begins a line.
        {"ファイル名を変えるか、「参照」で保存した申請書を選んでください。",
         30,
         {"ファイル名を変えるか、", "「参照」で保存した申請書を", "選んでください。"}},
        {"ファイル名を変えるか、「参照」で保存した申請書を選んでください。",
         24,
         {"ファイル名を変えるか、", "「参照」で", "保存した申請書を", "選んでください。"}},
        {"ファイルがありません。名前を確かめてください。",
         kBoxColumns,
         {"ファイルがありません。", "名前を確かめてください。"}},
        {"保存された申請書ではないか、ファイルが壊れています。",
         20,
         {"保存された申請書ではないか、", "ファイルが", "壊れています。"}},
        {"設定ファイルを書き込め(または読め)なかったため、",
         24,
         {"設定ファイルを書き込め", "(または読め)なかったため、"}},
        // A quoted path, with its full stop, stands alone, also when it is wider than the line.
        {"Error 4: Other application use this output file. \"/home/taro/Documents/a.pdf\".",
         kBoxColumns,
         {"Error 4: Other application use this output file.", "\"/home/taro/Documents/a.pdf\"."}},
        {"Error 4: Other application use this output file. \"/home/taro/Documents/a.pdf\".",
         20,
         {"Error 4: Other", "application use this", "output file.", "\"/home/taro/Documents/a.pdf\"."}},
        {"エラー 3: Input file doesn't exist. \"C:\\Users\\Taro Yamada\\a.zip\".",
         kBoxColumns,
         {"エラー 3: Input file doesn't exist.", "\"C:\\Users\\Taro Yamada\\a.zip\"."}},
        // A quoted name that is no path, and a path in running text, stay in the sentence.
        {"Error 6: Input file doesn't exist in zip file. \"shinsei.xml\".",
         40,
         {"Error 6: Input file doesn't exist in zip", "file. \"shinsei.xml\"."}},
        {"Tessvik: cannot write ./Tessvik.ini: No space left on device",
         24,
         {"Tessvik: cannot write", "./Tessvik.ini: No space", "left on device"}},
        {"one\n\ntwo", 10, {"one", "", "two"}},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ abc", 10, {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abc"}},
    };
    for (const Case& c : cases) EXPECT_EQ(BreakLines(c.text, c.columns), c.lines) << c.text << " / " << c.columns;
    EXPECT_EQ(DisplayColumns("Ver. 1 型式表"), 13);
}

// Every text of ours breaks into lines that a box holds: none has a run too long to break.
TEST(Notices, EveryTextFitsTheBox) {
    for (Language language : {Language::English, Language::Japanese})
        for (int id = 0; id < static_cast<int>(TextId::Count); ++id)
            for (const std::string& line : BreakLines(Tr(TextId(id), language)))
                EXPECT_LE(DisplayColumns(line), kBoxColumns) << line;
}

TEST(CloseGate, ACloseWhileHandlersRunWaitsForTheLastOne) {
    CloseGate gate;
    EXPECT_TRUE(gate.MayClose());  // nothing running: at once

    gate.Enter();  // Browse waits for the converter
    gate.Enter();  // and a message box inside it
    EXPECT_FALSE(gate.MayClose());
    EXPECT_FALSE(gate.Leave());  // the box is gone, the wait still runs
    EXPECT_TRUE(gate.Leave());   // now the close that waited happens

    gate.Enter();
    EXPECT_FALSE(gate.Leave());  // no close was asked for
    EXPECT_TRUE(gate.MayClose());
}

TEST(CloseGate, TheLastRunningHandlerClosesTheWindowThatWaited) {
    int closes = 0;
    CloseGate gate([&] { ++closes; });
    {
        CloseGate::Running refer(gate);
        {
            CloseGate::Running box(gate);  // a message box inside Refer
            EXPECT_FALSE(gate.MayClose());
        }
        EXPECT_EQ(closes, 0);
    }
    EXPECT_EQ(closes, 1);
    { CloseGate::Running browse(gate); }
    EXPECT_EQ(closes, 1);  // nothing asked for a close
}

namespace {

// The letter a caption's "&" marks, in upper case; 0 for none.
char Mnemonic(std::string_view caption) {
    std::size_t at = caption.find('&');
    return at == std::string_view::npos || at + 1 == caption.size() ? 0
                                                                    : static_cast<char>(std::toupper(caption[at + 1]));
}

}  // namespace

// Each Alt+letter of the main window reaches one control, in either language: a label's its box,
// a button's the button; and each Ctrl key one action.
TEST(MainWindowDesign, MnemonicsAndKeysAreEachTheirControls) {
    using namespace main_window;
    for (Language language : {Language::English, Language::Japanese}) {
        std::set<char> letters;
        for (const ControlDesign& c : kControls) {
            if (!c.text) continue;
            char letter = Mnemonic(Tr(*c.text, language));
            if (!letter) continue;
            EXPECT_TRUE(letters.insert(letter).second) << letter;
            EXPECT_TRUE(c.kind == Kind::FileBox || c.kind == Kind::Button) << c.name;
        }
        EXPECT_EQ(letters, (std::set<char>{'F', 'R', 'B', 'S'}));
    }
    std::set<char> keys;
    for (const ActionDesign& a : kActions) EXPECT_TRUE(keys.insert(a.ctrlKey).second) << a.name;
    for (const ControlDesign& c : kControls) EXPECT_EQ(c.kind == Kind::Button, c.action.has_value()) << c.name;
    EXPECT_EQ(Design(kDefaultButton).action, Action::Refer);
}

// The face: the design's Tahoma and its stand-ins for Latin, then Japanese Gothic faces, the one
// the package recommends (fonts-ipafont-gothic) first; an interface is never drawn in a Mincho.
TEST(MainWindowDesign, TheFaceIsTheDesignsThenAJapaneseGothic) {
    using main_window::kFontFamilies;
    EXPECT_EQ(kFontFamilies[0], "Tahoma");
    const auto firstJapanese = std::find_if(std::begin(kFontFamilies), std::end(kFontFamilies), [](auto f) {
        return f.find("Gothic") != std::string_view::npos || f.find("CJK") != std::string_view::npos;
    });
    ASSERT_NE(firstJapanese, std::end(kFontFamilies));
    EXPECT_EQ(*firstJapanese, "IPAPGothic");
    for (std::string_view f : kFontFamilies) {
        EXPECT_EQ(f.find("Mincho"), std::string_view::npos) << f;
        EXPECT_EQ(f.find("Serif"), std::string_view::npos) << f;
    }
}

// A model or comment column holds the 32 characters its editor takes, Japanese ones too; Insert
// in the grid adds a row as the navigator's + does.
TEST(ModelDialogDesign, ColumnsHoldWhatTheirCellsTakeAndInsertAddsARow) {
    using namespace model_dialog;
    for (int c : {ModelTable::ColModel, ModelTable::ColComment}) {
        EXPECT_GE(kColumns[c].width, kModelTextMax);
        EXPECT_EQ(kColumns[c].measure, Measure::FullWidth);
    }
    EXPECT_EQ(kColumns[ModelTable::ColUnitNo].measure, Measure::Digits);
    EXPECT_GE(kColumns[ModelTable::ColUnitNo].width, 5);  // 65535
    const auto insert = std::find_if(std::begin(kGridKeys), std::end(kGridKeys),
                                     [](const GridKey& k) { return k.key == GridKeyCode::Insert && !k.ctrl; });
    ASSERT_NE(insert, std::end(kGridKeys));
    EXPECT_EQ(insert->button, NavButton::Insert);
}

// The browser page (tessvik-<version>.html) in Debian's Chromium, opened from file:// and driven
// as a user drives it (page-check.cjs): a file chosen and dropped, the fields, the PDF shown and
// saved under the desktop's names, the error box, the model table edited and printed in the next
// PDF, export and import of Tessvik.ini, two tabs saving at once, a later visit, the keyboard
// alone, the accessibility scan and screenshots. Every run also holds the browser to the page's
// promise: no request but the page itself, its own blob: URLs and the browser's PDF viewer.
// The texts expected are the launcher core's own, in both languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "browser_build.h"
#include "browser_cases.h"
#include "fixture_zip.h"
#include "model_table.h"
#include "notices.h"
#include "page_texts.h"
#include "pdf_content.h"
#include "reports.h"
#include "run_helpers.h"
#include "settings.h"
#include "temp_files.h"
#include "texts.h"

namespace browser {
namespace {

using launcher::Language;
using launcher::PageText;
using launcher::TextId;

std::string Page() { return Dir() + "/tessvik-" TESSVIK_VERSION ".html"; }
std::string Fixture(const std::string& name) { return std::string(TESSVIK_FIXTURES) + "/" + name; }

// The licences of the two change applications, whose design sheets print the model table.
const std::string kChange = "関ア第654321号";  // d053_change.xml
const std::string kOther = "信ア第5555号";     // d053_0008.xml

// One scenario of page-check.cjs: what the page showed, by name, and the folder it left its
// downloads and screenshots in.
class PageRun {
public:
    PageRun(const std::string& scenario, const std::vector<std::string>& files, const std::string& env = "") {
        std::string command = env + " NODE_PATH=" + runtest::Quoted(Dir() + "/npm/node_modules") + " node " +
                              runtest::Quoted(BROWSER_TESTS "/page-check.cjs") + " " + runtest::Quoted(Page()) + " " +
                              runtest::Quoted(dir_.path()) + " " + scenario;
        for (const std::string& f : files) command += " " + runtest::Quoted(f);
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::istringstream lines(Read("observed.txt"));
        for (std::string line; std::getline(lines, line);) {
            std::size_t tab = line.find('\t');
            std::string value = line.substr(tab + 1), unescaped;
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (value[i] == '\\' && i + 1 < value.size()) {
                    unescaped += value[++i] == 'n' ? '\n' : value[i];
                } else {
                    unescaped += value[i];
                }
            }
            seen_[line.substr(0, tab)] = unescaped;
        }
        ExpectOnlyTheirOwnRequests();
        EXPECT_EQ(seen_.count("pageerror"), 0u) << seen_["pageerror"];
    }

    // What the page showed under the name; fails the test for a name it never showed.
    std::string operator[](const std::string& name) const {
        auto found = seen_.find(name);
        if (found == seen_.end()) {
            ADD_FAILURE() << "the page never showed " << name;
            return {};
        }
        return found->second;
    }
    std::string Path(const std::string& name) const { return dir_ / name; }
    std::string Read(const std::string& name) const {
        return runtest::Exists(Path(name)) ? runtest::ReadFile(Path(name)) : std::string();
    }
    const std::map<std::string, std::string>& Seen() const { return seen_; }

private:
    void ExpectOnlyTheirOwnRequests() const {
        std::istringstream lines(Read("requests.txt"));
        int count = 0;
        for (std::string url; std::getline(lines, url); ++count) {
            bool own = url.rfind("file://", 0) == 0 ? url.find("/tessvik-" TESSVIK_VERSION ".html") != std::string::npos
                                                    : url.rfind("blob:", 0) == 0;
            // The browser's built-in PDF viewer, with which it shows the page's blob: PDF.
            bool viewer = url.rfind("chrome-extension://mhjfbmdgcfjbbpaeojofohoefgiehjai/", 0) == 0 ||
                          url.rfind("chrome://resources/", 0) == 0;
            EXPECT_TRUE(own || viewer) << "a request beyond the page: " << url;
        }
        EXPECT_GT(count, 0) << "no requests were recorded, not even the page";
    }

    runtest::TempDir dir_;
    std::map<std::string, std::string> seen_;
};

// The texts the PDF draws, all pages.
std::string PdfTexts(const std::string& pdf) {
    std::string all;
    for (const DrawnPage& page : ReadPdfContent(pdf))
        for (const DrawnText& text : page.texts) all += text.text + "\n";
    return all;
}

std::string Text(TextId id, Language language = Language::English) { return std::string(launcher::Tr(id, language)); }
std::string PageTr(PageText id, const std::string& argument = "", Language language = Language::English) {
    return launcher::Format(launcher::PageTr(id, language), {argument});
}

// An input file of the test's own, in a folder that lives as long as the test.
class Inputs {
public:
    std::string Write(const std::string& name, const std::string& bytes) {
        runtest::WriteFile(dir_ / name, bytes);
        return dir_ / name;
    }

private:
    runtest::TempDir dir_;
};

TEST(BrowserPage, ChosenFileConvertsAtOnceAndThePdfIsOfferedUnderTheDesktopsNames) {
    const std::string example = TESSVIK_SOURCE_DIR "/examples/shinsei.zip";
    PageRun run("convert", {example, Fixture("d053_change.xml"), Fixture("d055_rare_characters.xml")},
                std::string("SOURCE_DATE_EPOCH=") + kFixedClock);
    // Nothing chosen yet: nothing to convert again, no licence for a model table, no PDF.
    EXPECT_EQ(run["start.title"], "Orvane");
    EXPECT_EQ(run["start.lang"], "en");
    EXPECT_EQ(run["start.convertAgain"], "false");
    EXPECT_EQ(run["start.showModel"], "false");
    EXPECT_EQ(run["start.pdf"], "false");

    EXPECT_EQ(run["example.title"], "Orvane - shinsei.zip");
    EXPECT_EQ(run["example.file"], "shinsei.zip");
    EXPECT_EQ(run["example.application"], "無線局免許申請書");
    EXPECT_EQ(run["example.license"], "");  // a new station has none yet
    EXPECT_EQ(run["example.showModel"], "false");
    EXPECT_EQ(run["example.download"], "shinsei.pdf");
    EXPECT_EQ(run["example.tab"], "true");
    // The page's PDF is the command line's, byte for byte, as the converter names the input.
    Case c{"the example", "shinsei.zip", runtest::ReadFile(example),
           runtest::ReadFile(TESSVIK_DATA_DIR "/Tessvik.ini")};
    EXPECT_TRUE(run.Read("example.pdf") == RunLinux(c).pdf) << "the page's PDF differs from the Linux build's";

    // The option changes the name of the next PDF, not of the one shown.
    EXPECT_EQ(run["unticked.pdfName"], "shinsei.pdf");
    EXPECT_EQ(run["scratch.download"], "Orvane.pdf");
    EXPECT_EQ(run["scratch.pdf"], "true");

    EXPECT_EQ(run["change.file"], "d053_change.xml");
    EXPECT_EQ(run["change.application"], "無線局変更申請（届）書");
    EXPECT_EQ(run["change.license"], kChange);
    EXPECT_EQ(run["change.callsign"], "JJ1ZZT");
    EXPECT_EQ(run["change.showModel"], "true");
    // The rare-kanji fonts the page carries were handed to the converter: the same bytes again.
    Case rare{"rare kanji", "d055_rare_characters.xml", fixture::Read("d055_rare_characters.xml"), c.ini};
    EXPECT_TRUE(run.Read("rare.pdf") == RunLinux(rare).pdf) << "the page's PDF of rare kanji differs";
}

TEST(BrowserPage, ADropTakesOneApplicationAndRefusesAnythingElse) {
    Inputs in;
    PageRun run("drop", {Fixture("d053_change.xml"), Fixture("d052_0009.xml"), in.Write("notes.txt", "notes")});
    EXPECT_EQ(run["one.license"], kChange);
    EXPECT_EQ(run["one.pdf"], "true");
    EXPECT_EQ(run["one.status"], "");
    // Two files, a text file, a dragged text: told, and nothing changes.
    for (const char* refused : {"two", "notes", "text"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(run[std::string(refused) + ".status"], PageTr(PageText::DropRefused));
        EXPECT_EQ(run[std::string(refused) + ".file"], "d053_change.xml");
        EXPECT_EQ(run[std::string(refused) + ".license"], kChange);
        EXPECT_EQ(run[std::string(refused) + ".pdf"], "true");
    }
    EXPECT_EQ(run["other.file"], "d052_0009.xml");
    EXPECT_EQ(run["other.license"], "関ア第123456号");
}

// The error box of each of the converter's refusals: titled with the program's name, the error's
// number, the converter's own message and what to do, in the page's language; no PDF after it.
TEST(BrowserPage, ErrorBoxSaysTheNumberTheMessageAndWhatToDo) {
    Inputs in;
    const std::vector<std::string> files = {in.Write("none.zip", fixture::Zip({{"other.xml", "<a/>"}})),
                                            in.Write("bad.xml", "<a>"),
                                            in.Write("APP.ZIP", fixture::ZipFixture("d055_run.xml"))};
    const struct {
        int number;
        TextId advice;
    } kExpected[] = {{6, TextId::Advice6}, {5, TextId::Advice5}, {2, TextId::Advice2}};
    for (auto [language, env] :
         {std::pair{Language::English, "PAGE_LOCALE=en-US"}, std::pair{Language::Japanese, "PAGE_LOCALE=ja-JP"}}) {
        PageRun run("errors", files, env);
        for (std::size_t i = 0; i < files.size(); ++i) {
            SCOPED_TRACE(files[i]);
            const std::string box = "box" + std::to_string(i);
            EXPECT_EQ(run[box + ".title"], "Orvane");
            const std::string number = launcher::Format(launcher::Tr(TextId::ErrorNumbered, language),
                                                        {std::to_string(kExpected[i].number), ""});
            const std::string& text = run[box + ".text"];
            const std::size_t numberAt = text.find(number), adviceAt = text.find(Text(kExpected[i].advice, language));
            EXPECT_NE(numberAt, std::string::npos) << text;
            EXPECT_NE(adviceAt, std::string::npos) << text;
            // An English reader gets the converter's own line first; a Japanese one the Japanese
            // message and what to do, with the converter's line after them.
            if (language == Language::English)
                EXPECT_EQ(numberAt, 0u) << text;
            else
                EXPECT_GT(numberAt, adviceAt) << text;
            EXPECT_EQ(run["file" + std::to_string(i) + ".pdf"], "false");
        }
    }
}

TEST(BrowserPage, ModelTableEditedAsInTheDialogIsPrintedInTheNextPdf) {
    PageRun run("model", {Fixture("d053_change.xml")});
    EXPECT_EQ(run["opened.license"], kChange);
    // Rows stand in unit-number order, whichever was typed first.
    const std::string table = "1|TX-PAGE-1|50W\n2|TX-SECOND|";
    EXPECT_EQ(run["typed.grid"], table);
    // A unit number takes digits only, and one out of range is refused with the core's words.
    EXPECT_EQ(run["refused.typed"], "100000");
    std::string range;
    try {
        launcher::ParseUnitNo("100000");
    } catch (const launcher::LauncherError& e) {
        range = e.what();
    }
    EXPECT_EQ(run["refused.text"], launcher::ErrorBoxText(range));
    EXPECT_EQ(run["refused.grid"], table);
    EXPECT_EQ(run["cancelled.grid"], table);  // Cancel took the inserted row away again
    EXPECT_EQ(run["question"], Text(TextId::DeleteQuestion));
    EXPECT_EQ(run["kept.grid"], table);  // the question answered with Cancel
    EXPECT_EQ(run["saved.status"], PageTr(PageText::ModelSaved, kChange));
    EXPECT_EQ(run["reopened.grid"], table);
    const std::string printed = PdfTexts(run.Read("model.pdf"));
    EXPECT_NE(printed.find("TX-PAGE-1(50W)"), std::string::npos) << printed;
    EXPECT_NE(printed.find("TX-SECOND"), std::string::npos);
    EXPECT_EQ(printed.find("TX-FORGOTTEN"), std::string::npos);
}

TEST(BrowserPage, KeyboardAloneReachesEveryControlWithAVisibleFocus) {
    PageRun run("keyboard", {Fixture("d053_change.xml")});
    for (const char* walk : {"order.start", "order.chosen", "order.dialog"}) {
        SCOPED_TRACE(walk);
        std::string order = run[walk];
        // Past the page's last control the browser's own comes (BODY); every control of the page
        // shows where the focus is.
        std::size_t unseen = order.find("!unseen");
        EXPECT_TRUE(unseen == std::string::npos || order.compare(unseen - 4, 4, "BODY") == 0) << order;
    }
    EXPECT_EQ(run["order.start"].rfind("choose pdf-beside export import SUMMARY", 0), 0u) << run["order.start"];
    EXPECT_EQ(run["order.chosen"], "pdf-beside convert-again show-model");
    EXPECT_EQ(run["dialog.focus"], "model-grid");  // the empty table
    EXPECT_EQ(run["dialog.next"], Text(TextId::NavInsert));
    EXPECT_EQ(run["dialog.grid"], "1|TX-KEYS|With keys");
    EXPECT_EQ(run["order.dialog"].substr(run["order.dialog"].size() - 8), "model-ok");
    EXPECT_EQ(run["closed.focus"], "show-model");
    Settings saved = Settings::FromBytes(run.Read("keyboard.ini"));
    EXPECT_EQ(saved.Get(kChange, "unit1"), "TX-KEYS");
    EXPECT_EQ(saved.Get(kChange, "comment1"), "With keys");
}

// Tessvik.ini carried between the page and the desktop: exported, imported byte for byte, and a
// file the converter refuses changes nothing.
TEST(BrowserPage, SettingsExportedAndImportedAndARefusedFileChangesNothing) {
    Inputs in;
    // As Orvane on Windows may leave it: CP932 without a byte-order mark.
    const std::string good =
        "[main]\r\nfilename=C:\\Users\\ham\\shinsei.zip\r\n[TETUZUKI]\r\nD053=\x96\xb3\x90\xfc\r\n"
        "[\x8a\xd6\x83\x41\x91\xe6\x36\x35\x34\x33\x32\x31\x8d\x86]\r\nunit1=IMPORTED\r\n";
    const std::string bad = "[A]\r\nx=1\r\n[A]\r\ny=2\r\n";
    PageRun run("settings", {Fixture("d053_change.xml"), in.Write("good.ini", good), in.Write("bad.ini", bad)});

    EXPECT_EQ(run["export.name"], "Tessvik.ini");
    Settings exported = Settings::FromBytes(run.Read("exported.ini"));
    EXPECT_EQ(exported.Get("TETUZUKI", "D053"), "無線局変更申請（届）書");  // the installation's code tables
    EXPECT_EQ(exported.Get("main", "license"), kChange);

    EXPECT_EQ(run["good.status"], PageTr(PageText::Imported, "good.ini"));
    EXPECT_TRUE(run.Read("imported.ini") == good) << "the imported file was not kept as it came";
    EXPECT_EQ(run["good.file"], "d053_change.xml");  // still chosen; the file recorded another one
    EXPECT_EQ(run["good.license"], "");

    EXPECT_EQ(run["bad.title"], "Orvane");
    const std::string refused = run["bad.text"];
    EXPECT_EQ(refused.rfind(PageTr(PageText::ImportRefused, "bad.ini"), 0), 0u) << refused;
    EXPECT_NE(refused.find("occurs twice"), std::string::npos) << "the converter's own words: " << refused;
    EXPECT_TRUE(run.Read("after-bad.ini") == good) << "a refused import changed the settings";

    // What the page exports, it imports again as it was.
    EXPECT_TRUE(run.Read("round-trip.ini") == run.Read("exported.ini"));
    EXPECT_EQ(run["round.license"], kChange);

    // At the next visit the installation's codes the imported file lacked are there; its own
    // value of a code and its model table stay.
    Settings next = Settings::FromBytes(run.Read("next-visit.ini"));
    EXPECT_EQ(next.Get("TETUZUKI", "D053"), "無線");
    EXPECT_EQ(next.Get("TETUZUKI", "D052"), "再免許申請書");
    EXPECT_EQ(next.Get("BAND", "07"), exported.Get("BAND", "07"));
    EXPECT_FALSE(next.Get("BAND", "07").empty());
    EXPECT_EQ(next.Get(kChange, "unit1"), "IMPORTED");
}

TEST(BrowserPage, TwoTabsSavingModelTablesAtOnceLoseNothing) {
    PageRun run("tabs", {Fixture("d053_change.xml"), Fixture("d053_0008.xml")});
    Settings saved = Settings::FromBytes(run.Read("tabs.ini"));
    EXPECT_EQ(saved.Get(kChange, "unit1"), "TX-TAB-A");
    EXPECT_EQ(saved.Get(kOther, "unit1"), "TX-TAB-B");
    EXPECT_NE(PdfTexts(run.Read("tab-a.pdf")).find("TX-TAB-A"), std::string::npos);
    EXPECT_NE(PdfTexts(run.Read("tab-b.pdf")).find("TX-TAB-B"), std::string::npos);
}

TEST(BrowserPage, ALaterVisitKeepsTheSettingsButNotTheFile) {
    PageRun run("visits", {Fixture("d053_change.xml")});
    // The remembered file and what the converter recorded about it, as the desktop window starts.
    EXPECT_EQ(run["again.file"], "d053_change.xml");
    EXPECT_EQ(run["again.license"], kChange);
    EXPECT_EQ(run["again.showModel"], "true");
    EXPECT_EQ(run["again.grid"], "1|TX-KEPT|");
    // The browser gave the page the file's bytes on the last visit only.
    EXPECT_EQ(run["again.convertAgain"], "false");
    EXPECT_EQ(run["again.pdf"], "false");
}

// Where the browser offers no database to a page opened from a file, its simple storage keeps the
// settings; where it offers neither, the page says that nothing outlasts it.
TEST(BrowserPage, LessStorageKeepsTheSettingsOrSaysItCannot) {
    PageRun run("storage", {Fixture("d053_change.xml")});
    EXPECT_EQ(run["simple.noteShown"], "false");
    EXPECT_EQ(run["simple.again.file"], "d053_change.xml");
    EXPECT_EQ(run["simple.again.license"], kChange);
    EXPECT_EQ(run["none.noteShown"], "true");
    EXPECT_EQ(run["none.note"], PageTr(PageText::StorageInMemory));
    EXPECT_EQ(run["none.again.file"], "");
}

TEST(BrowserPage, AccessibilityScanFindsNoViolation) {
    Inputs in;
    PageRun run("axe", {Fixture("d053_change.xml"), in.Write("none.zip", fixture::Zip({{"other.xml", "<a/>"}}))});
    EXPECT_EQ(run.Seen().size(), 12u);  // six states of the page in two languages
    for (const auto& [state, violations] : run.Seen()) EXPECT_EQ(violations, "none") << state;
}

// Screenshots in both languages on a phone, a tablet and a desktop, kept in the browser build's
// folder (page-screens/) to be looked at; the page and its dialog fit each screen's width.
TEST(BrowserPage, FitsAPhoneATabletAndADesktopInBothLanguages) {
    PageRun run("screens", {Fixture("d053_change.xml")});
    const std::string kept = Dir() + "/page-screens";
    std::filesystem::create_directories(kept);
    for (const char* name : {"en-phone", "en-tablet", "en-desktop", "ja-phone", "ja-tablet", "ja-desktop"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(run[std::string(name) + ".overflow"], "false");
        EXPECT_EQ(run[std::string(name) + ".modelFits"], "true");
        for (const std::string& shot :
             {std::string(name) + ".png", std::string(name) + "-top.png", std::string(name) + "-model.png"}) {
            const std::string png = run.Read(shot);
            EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
            runtest::WriteFile(kept + "/" + shot, png);
        }
    }
}

}  // namespace
}  // namespace browser

// What the browser page decides, without a browser (PageCore over the core's fake system): the
// page's language, the PDF it shows and its name, a file remembered but no longer there, drops,
// imports that are refused or taken, the model-table dialog's save. The page in a real browser is
// browser_page_test.cpp's.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core_support.h"
#include "page_core.h"
#include "text_rules.h"

using namespace launcher;
using coretest::FakeSystem;
using coretest::IniBytes;

namespace {

// The browser's side of the page, with its files in the fake system's memory.
class FakePageFiles : public PageFiles {
public:
    explicit FakePageFiles(FakeSystem& system) : system_(system) {}
    std::string IncomingFolder() const override { return "/incoming"; }
    void SettleSettings() override {
        if (!system_.Exists(system_.file("Tessvik.ini"))) system_.Write(system_.file("Tessvik.ini"), installed);
    }
    std::string KeepChosen(const std::string& incoming) override {
        std::string kept = system_.file(incoming.substr(incoming.rfind('/') + 1));
        system_.Write(kept, system_.Read(incoming));
        DiscardIncoming();
        return kept;
    }
    void DiscardIncoming() override {
        for (const std::string& f : arrived) system_.Remove(f);
        arrived.clear();
        ++discarded;
    }
    std::optional<std::string> ConverterRefuses(const std::string& path) override {
        checked = system_.Read(path);
        return refusal;
    }

    // A file the browser handed over.
    std::string Arrive(const std::string& name, const std::string& bytes) {
        std::string path = IncomingFolder() + "/" + name;
        system_.Write(path, bytes);
        arrived.insert(path);
        return path;
    }

    std::string installed = IniBytes({"[TETUZUKI]", "D053=変更"});
    std::optional<std::string> refusal;  // what the converter says of a settings file
    std::string checked;                 // the file it was asked about
    std::set<std::string> arrived;
    int discarded = 0;

private:
    FakeSystem& system_;
};

struct Page {
    FakeSystem system;
    FakePageFiles files{system};
    PageCore core{system, files, Language::English};
    std::string recordedError;  // what the stand-in converter records in [ERROR]

    Page() {
        system.Write(system.file("Tessvik"), "stand-in");  // where the core looks for the converter
        system.converter = [this](const std::string&, const std::vector<std::string>& args) {
            system.Write(args.at(2), "%PDF-1.4");
            std::string error = recordedError.empty() ? "" : "[ERROR]\r\nerror=" + recordedError + "\r\nmessage=m\r\n";
            system.Write(Ini(), "\xEF\xBB\xBF[main]\r\nfilename=" + args.at(0) +
                                    "\r\napplication=変更申請\r\nlicense=関ア第1号\r\ncallsign=JA1AAA\r\n" + error);
            return RunOutcome{};
        };
    }
    std::string Ini() const { return system.file("Tessvik.ini"); }
    std::string Setting(const std::string& section, const std::string& key) const {
        return coretest::ParsedIni(system.Read(Ini())).ReadString(section, key, "");
    }
};

TEST(PageCore, LanguageFromTheBrowsers) {
    const struct {
        const char* tag;
        Language language;
    } kCases[] = {{"ja", Language::Japanese},      {"ja-JP", Language::Japanese}, {"JA-jp", Language::Japanese},
                  {" ja_JP ", Language::Japanese}, {"", Language::English},       {"en-US", Language::English},
                  {"jam", Language::English},      {"de-JA", Language::English}};
    for (const auto& c : kCases) EXPECT_EQ(PageLanguage(c.tag), c.language) << c.tag;
    EXPECT_EQ(PageLanguageTag(Language::Japanese), "ja");
    EXPECT_EQ(PageDesignFor(Language::Japanese).lang, "ja");
    EXPECT_EQ(PageDesignFor(Language::English).accept, ".zip,.xml");  // as Refer's dialog filters
}

TEST(PageCore, FirstVisitStartsFromTheInstalledSettings) {
    Page p;
    PageDisplay d = p.core.Start(true);
    EXPECT_EQ(p.system.Read(p.Ini()), p.files.installed);
    EXPECT_FALSE(d.notice);
    EXPECT_EQ(d.storageNote, "");
    EXPECT_FALSE(d.convertAgainEnabled);
    EXPECT_EQ(d.pdf, "");
    // A browser that keeps nothing: the page says so.
    Page forgetful;
    EXPECT_EQ(forgetful.core.Start(false).storageNote, PageTr(PageText::StorageInMemory, Language::English));
}

TEST(PageCore, TheConvertedPdfIsShownUnderItsNameUntilAConversionTellsSomething) {
    Page p;
    p.core.Start(true);
    PageDisplay d = p.core.Choose(p.files.Arrive("shinsei.zip", "PK"));
    EXPECT_FALSE(d.notice);
    EXPECT_EQ(d.fileName, "shinsei.zip");
    EXPECT_EQ(d.main.license, "関ア第1号");
    EXPECT_EQ(d.pdf, p.system.file("shinsei.pdf"));
    EXPECT_EQ(d.pdfName, "shinsei.pdf");
    EXPECT_EQ(d.pdfSave, "Save shinsei.pdf");
    EXPECT_TRUE(d.convertAgainEnabled);
    EXPECT_TRUE(p.files.arrived.empty());

    // The option names the next PDF; the one shown keeps its name, and the choice is kept at once.
    d = p.core.SetPdfBeside(false);
    EXPECT_EQ(d.pdfName, "shinsei.pdf");
    EXPECT_EQ(p.Setting("main", "PDFOut"), "0");
    d = p.core.ConvertAgain();
    EXPECT_EQ(d.pdfName, "Orvane.pdf");

    // A conversion that recorded an error leaves no PDF standing as if it were its own.
    p.recordedError = "0005";
    d = p.core.ConvertAgain();
    ASSERT_TRUE(d.notice);
    EXPECT_EQ(d.notice->title, "Orvane");
    EXPECT_EQ(d.pdf, "");
}

TEST(PageCore, ARememberedFileIsOnlyANameOnTheNextVisit) {
    Page p;
    p.system.Write(p.Ini(), IniBytes({"[main]", "filename=shinsei.zip", "license=関ア第1号", "application=変更申請",
                                      "callsign=JA1AAA", "PDFOut=0"}));
    PageDisplay d = p.core.Start(true);
    EXPECT_EQ(d.fileName, "shinsei.zip");
    EXPECT_EQ(d.main.license, "関ア第1号");
    EXPECT_TRUE(d.main.showModelEnabled);  // its model table can be edited
    EXPECT_FALSE(d.main.pdfBeside);
    EXPECT_FALSE(d.convertAgainEnabled);  // but there is nothing to convert
    EXPECT_EQ(p.system.runs, 0);
}

TEST(PageCore, ADropTakesOneApplicationAndLetsEverythingElseGo) {
    Page p;
    p.core.Start(true);
    const std::vector<std::vector<DraggedItem>> kRefused = {
        {{p.files.Arrive("a.zip", "PK"), true}, {p.files.Arrive("b.zip", "PK"), true}},
        {{p.files.Arrive("notes.txt", "n"), true}},
        {{"", false}},
    };
    for (const std::vector<DraggedItem>& items : kRefused) {
        int discarded = p.files.discarded;
        PageDisplay d = p.core.Drop(items);
        EXPECT_EQ(d.status, PageTr(PageText::DropRefused, Language::English));
        EXPECT_EQ(p.files.discarded, discarded + 1);
        EXPECT_TRUE(p.files.arrived.empty());
    }
    EXPECT_EQ(p.system.runs, 0);
    PageDisplay d = p.core.Drop({{p.files.Arrive("c.xml", "<a/>"), true}});
    EXPECT_EQ(p.system.runs, 1);
    EXPECT_EQ(d.fileName, "c.xml");
    EXPECT_EQ(d.pdfName, "c.pdf");
    EXPECT_EQ(d.status, "");
}

// An imported settings file replaces the page's only when both programs can read it.
TEST(PageCore, AnImportIsTakenByteForByteOrChangesNothing) {
    Page p;
    p.core.Start(true);
    p.core.Choose(p.files.Arrive("shinsei.zip", "PK"));
    const std::string before = p.system.Read(p.Ini());

    struct Refused {
        const char* name;
        std::optional<std::string> bytes;  // nothing: the file went before it could be read
        std::optional<std::string> converterSays;
        PageText told;
    };
    const Refused kRefused[] = {
        {"gone.ini", std::nullopt, std::nullopt, PageText::ImportUnreadable},
        {"binary.ini", std::string("\xFF\xFE\x80\x81", 4), std::nullopt, PageText::ImportUndecodable},
        {"twice.ini", "[A]\r\nx=1\r\n[A]\r\n", "line 3: section [A] occurs twice", PageText::ImportRefused},
    };
    for (const Refused& r : kRefused) {
        SCOPED_TRACE(r.name);
        p.files.refusal = r.converterSays;
        std::string path = r.bytes ? p.files.Arrive(r.name, *r.bytes) : "/incoming/" + std::string(r.name);
        PageDisplay d = p.core.Import(path);
        ASSERT_TRUE(d.notice);
        EXPECT_EQ(d.notice->text.rfind(Format(PageTr(r.told, Language::English), {r.name}), 0), 0u) << d.notice->text;
        // The converter's own words stand apart, after what the page says.
        if (r.converterSays) EXPECT_NE(d.notice->detail.find(*r.converterSays), std::string::npos) << d.notice->detail;
        EXPECT_EQ(p.system.Read(p.Ini()), before);
        EXPECT_TRUE(p.files.arrived.empty());
    }

    // CP932, as a Japanese editor leaves it, with the option off and a model table.
    p.files.refusal.reset();
    const std::string good = "[main]\r\nPDFOut=0\r\n[\x8a\xd6\x83\x41\x91\xe6\x31\x8d\x86]\r\nunit1=TX\r\n";
    PageDisplay d = p.core.Import(p.files.Arrive("mine.ini", good));
    EXPECT_FALSE(d.notice);
    EXPECT_EQ(p.files.checked, good);  // the converter was asked about this very file
    EXPECT_EQ(p.system.Read(p.Ini()), good);
    EXPECT_EQ(d.status, Format(PageTr(PageText::Imported, Language::English), {"mine.ini"}));
    EXPECT_FALSE(d.main.pdfBeside);
    EXPECT_EQ(d.fileName, "shinsei.zip");  // still chosen; the imported file recorded nothing of it
    EXPECT_EQ(d.main.license, "");
}

TEST(PageCore, TheModelDialogSavesUnderItsLicenceAndClosesWithOk) {
    Page p;
    p.core.Start(true);
    p.core.Choose(p.files.Arrive("shinsei.zip", "PK"));
    ModelView v = p.core.ShowModel();
    ASSERT_TRUE(v.open);
    EXPECT_EQ(v.license, "関ア第1号");
    EXPECT_TRUE(v.rows.empty());
    v = p.core.ModelEvent([](ModelEditor& e) { return e.DBNavigator1Click(NavButton::Insert); });
    ASSERT_TRUE(v.display.editor);
    EXPECT_TRUE(p.core.ModelCellAccepts("-12"));
    EXPECT_FALSE(p.core.ModelCellAccepts("1a"));
    p.core.ModelEvent([](ModelEditor& e) {
        e.EditText("1");
        return e.TabCell(false);
    });
    v = p.core.ModelEvent([](ModelEditor& e) {
        e.EditText("TX-1");
        return e.StoreCell();
    });
    EXPECT_EQ(v.rows, (std::vector<std::array<std::string, 3>>{{"1", "TX-1", ""}}));
    v = p.core.ModelEvent([](ModelEditor& e) { return e.btnOkClick(); });
    EXPECT_FALSE(v.open);
    EXPECT_EQ(p.Setting("関ア第1号", "unit1"), "TX-1");
    EXPECT_EQ(p.core.Display().status, Format(PageTr(PageText::ModelSaved, Language::English), {"関ア第1号"}));

    // A table that cannot be loaded opens no dialog.
    p.system.Write(p.Ini(),
                   IniBytes({"[main]", "filename=shinsei.zip", "license=関ア第1号", "[関ア第1号]", "unitX=a"}));
    v = p.core.ShowModel();
    EXPECT_FALSE(v.open);
    ASSERT_TRUE(v.notice);
    EXPECT_NE(v.notice->text.find("'X'"), std::string::npos) << v.notice->text;
}

}  // namespace

// The launcher's reading and writing rules for Tessvik.ini, the model table's load and save, and
// the settings file on disk as both desktop systems keep it (read whole, replaced under the lock).
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "core_support.h"
#include "desktop_system.h"
#include "memini.h"
#include "model_table.h"
#include "notices.h"
#include "settings_access.h"

using namespace launcher;
using coretest::IniBytes;
using coretest::ParsedIni;
using coretest::ReadFile;
using coretest::TempDir;
using coretest::WriteFile;

TEST(MemIni, ReadsWhatEitherProgramWrites) {
    // Converter style (" = ", lower-case keys), LF and CR line ends, comments, a stray line before
    // the first section, a repeated header in another case, a line without "=".
    TMemIniFile ini = ParsedIni(
        "\xEF\xBB\xBF"
        "stray=1\n; comment\r\n[main]\r\n  top = 10 \r\npdfout = 0\r\n\r\n[Model]\rlonely line\r"
        "unit1=FT-1\n[MAIN]\nfilename = /home/ham/申請.zip\n# not a comment here\n");
    EXPECT_EQ(ini.ReadInteger("MAIN", "TOP", -1), 10);
    EXPECT_FALSE(ini.ReadBool("main", "PDFOut", true));
    EXPECT_EQ(ini.ReadString("main", "filename", ""), "/home/ham/申請.zip");
    EXPECT_EQ(ini.ReadString("main", "# not a comment here", "x"), "x");  // stored, but has no "="
    EXPECT_EQ(ini.ReadString("main", "stray", "none"), "none");
    EXPECT_EQ(ini.ReadString("model", "unit1", ""), "FT-1");
    EXPECT_EQ(ini.ReadSectionValues("Model"), (std::vector<IniLine>{{"", ""}, {"unit1", "FT-1"}}));
    EXPECT_TRUE(ini.ReadSectionValues("absent").empty());
}

TEST(MemIni, WritesInPlaceAndAppends) {
    TMemIniFile ini = ParsedIni("[main]\r\npdfout = 1\r\nlicense = 関東第1234号\r\n\r\n[TETUZUKI]\r\nD051 = 開設\r\n");
    ini.WriteBool("main", "PDFOut", false);            // replaces the lower-case entry where it stands
    ini.WriteInteger("MAIN", "top", 0x20);             // new key: end of the existing section
    ini.WriteString("関東第1234号", "unit1", "IC-1");  // new section: end of the file
    EXPECT_EQ(ini.ToBytes(), IniBytes({"[main]", "PDFOut=0", "license=関東第1234号", "top=32", "", "[TETUZUKI]",
                                       "D051=開設", "", "[関東第1234号]", "unit1=IC-1", ""}));
}

TEST(MemIni, ErasedSectionReappearsAtTheEnd) {
    TMemIniFile ini = ParsedIni("[lic]\nunit1=a\n[main]\ntop=1\n");
    TMemIniFile before = ini;  // copies share the reading until one changes
    ini.EraseSection("LIC");
    EXPECT_FALSE(ini.SectionExists("lic"));
    EXPECT_TRUE(before.SectionExists("lic"));
    ini.WriteString("lic", "unit2", "b");
    EXPECT_EQ(ini.ToBytes(), IniBytes({"[main]", "top=1", "", "[lic]", "unit2=b", ""}));
    EXPECT_EQ(TMemIniFile().ToBytes(), "\xEF\xBB\xBF");
}

// Japanese editors put the wide blank U+3000 where others put a space; it trims like one.
TEST(MemIni, WideBlanksAndWideLetters) {
    TMemIniFile ini = ParsedIni(
        "\u3000[main]\u3000\r\n\u3000; note\r\ncallsign\u3000=\u3000JA1ZZZ\u3000\r\n"
        "\u3000\r\napplication = 開設\r\n[ＪＡ１]\r\nkey=v\r\n");
    EXPECT_EQ(ini.ReadString("main", "callsign", ""), "JA1ZZZ");
    EXPECT_EQ(ini.ReadString("main", "application", ""), "開設");
    EXPECT_EQ(ini.ReadSectionValues("main").size(), 2u);
    EXPECT_EQ(ini.ReadString("ｊａ１", "KEY", ""), "v");  // full-width letters without regard to case
}

TEST(MemIni, Integers) {
    struct Case {
        const char* stored;
        int asInteger;  // default -1
        bool asBool;    // default true
    };
    const Case cases[] = {
        {"12", 12, true},
        {"0", 0, false},
        {"-3", -3, true},
        {"+5", 5, true},
        {"0x1F", 31, true},
        {"0X0", 0, false},
        {"True", -1, true},
        {"yes", -1, true},
        {"", -1, true},
        {"1.5", -1, true},
        {"0x", -1, true},
        {"1 2", -1, true},
        {"99999999999", -1, true},
        {"-2147483648", -2147483647 - 1, true},
        {"2147483648", -1, true},
    };
    for (const Case& c : cases) {
        TMemIniFile ini = ParsedIni(std::string("[main]\nkey=") + c.stored + "\n");
        EXPECT_EQ(ini.ReadInteger("main", "key", -1), c.asInteger) << c.stored;
        EXPECT_EQ(ini.ReadBool("main", "key", true), c.asBool) << c.stored;
    }
}

TEST(MemIni, UndecodableBytes) {
    EXPECT_FALSE(TMemIniFile::FromBytes("[main]\r\nfilename=/a\x80\xFF.zip\r\n"));
    // CP932 as Japanese editors save it.
    std::optional<TMemIniFile> cp932 = TMemIniFile::FromBytes("[TETUZUKI]\r\nD051 = \x8A\x4A\x90\xDD\r\n");
    ASSERT_TRUE(cp932);
    EXPECT_EQ(cp932->ReadString("TETUZUKI", "D051", ""), "開設");
}

namespace {

const std::string kLicense = "関東第12345号";

std::string Describe(const std::vector<ModelRow>& rows) {
    std::string out;
    for (const ModelRow& r : rows) {
        if (!out.empty()) out += " | ";
        out += (r.unitNo ? std::to_string(*r.unitNo) : "-") + ":" + r.model + ":" + r.comment;
    }
    return out;
}

}  // namespace

TEST(ModelTable, Load) {
    struct Case {
        const char* name;
        std::vector<std::string> section;
        std::string rows;   // as the grid shows them
        std::string error;  // the message that stops the load
    };
    const std::string range = " は項目 'UnitNo' に適した値ではありません。0 から 65535 の範囲が許されます";
    const Case cases[] = {
        {"unit2 before unit1", {"unit2=B", "unit1=A", "comment1=c1"}, "1:A:c1 | 2:B:", ""},
        {"comment5 without unit5", {"comment5=lost", "unit3=C"}, "3:C:", ""},
        {"unit0 loads", {"unit0=Z"}, "0:Z:", ""},
        {"empty model", {"unit4="}, "4::", ""},
        {"leading zero", {"unit07=S", "comment07=c"}, "7:S:c", ""},
        {"comment key in any case", {"unit6=M", "commENT6=c6"}, "6:M:c6", ""},
        {"capitalised keys ignored", {"Unit1=X", "Comment1=Y", "other=1"}, "", ""},
        {"same key twice", {"unit2=first", "unit2=second"}, "2:first:", ""},
        {"same number, other spelling", {"unit2=first", "unit02=second"}, "2:first: | 2:second:", ""},
        {"long texts kept whole",
         {"unit1=" + std::string(40, 'M'), "comment1=" + std::string(33, 'c')},
         "1:" + std::string(40, 'M') + ":" + std::string(33, 'c'),
         ""},
        {"no section", {}, "", ""},
        {"unit alone", {"unit1=A", "unit=B"}, "", "'' は整数ではありません"},
        {"units", {"units=B"}, "", "'s' は整数ではありません"},
        {"above 65535", {"unit65536=B"}, "", "65536" + range},
        {"negative", {"unit-1=B"}, "", "-1" + range},
        {"65535 fits", {"unit65535=top"}, "65535:top:", ""},
    };
    for (const Case& c : cases) {
        std::string text = "[" + kLicense + "]\n";
        for (const std::string& l : c.section) text += l + "\n";
        TMemIniFile ini = ParsedIni(text);
        try {
            ModelTable table;
            table.SetRows(ReadModelSection(ini, kLicense));
            EXPECT_EQ(Describe(table.Rows()), c.rows) << c.name;
            EXPECT_EQ(c.error, "") << c.name << ": the load should have stopped";
        } catch (const LauncherError& e) {
            EXPECT_EQ(e.what(), c.error) << c.name;
        }
    }
}

TEST(ModelTable, Save) {
    struct Case {
        const char* name;
        std::vector<ModelRow> rows;
        std::vector<std::string> section;  // the licence's lines at the end of the file; none: no section
    };
    const Case cases[] = {
        {"ascending, comments after units", {{1, "A", "c1"}, {2, "B", ""}}, {"unit1=A", "comment1=c1", "unit2=B"}},
        {"unit0 and empty numbers are dropped", {{std::nullopt, "N", ""}, {0, "Z", ""}, {3, "C", ""}}, {"unit3=C"}},
        {"empty model kept, empty comment not", {{4, "", ""}}, {"unit4="}},
        {"same number: later model wins, comment only when given",
         {{2, "first", "keep"}, {2, "second", ""}},
         {"unit2=second", "comment2=keep"}},
        {"empty table removes the section", {}, {}},
    };
    for (const Case& c : cases) {
        // The old section holds keys the launcher does not load; the whole section is rewritten.
        TMemIniFile ini = ParsedIni(IniBytes({"[main]", "license=" + kLicense, "", "[" + kLicense + "]", "unit9=old",
                                              "Unit1=X", "comment5=lost", "", "[TETUZUKI]", "D051=開設", ""}));
        WriteModelSection(ini, kLicense, c.rows);
        std::string expected = IniBytes({"[main]", "license=" + kLicense, "", "[TETUZUKI]", "D051=開設", ""});
        if (!c.section.empty()) {
            expected += "[" + kLicense + "]\r\n";
            for (const std::string& l : c.section) expected += l + "\r\n";
            expected += "\r\n";
        }
        EXPECT_EQ(ini.ToBytes(), expected) << c.name;
    }
}

TEST(ModelTable, RowsStayInUnitOrderWhileEdited) {
    ModelTable table;
    table.Append({3, "C", ""});
    table.Append({1, "A", ""});
    EXPECT_EQ(table.Append({std::nullopt, "new", ""}), 0);
    EXPECT_EQ(Describe(table.Rows()), "-:new: | 1:A: | 3:C:");
    EXPECT_EQ(table.SetUnitNo(0, ParseUnitNo("2")), 1);
    EXPECT_EQ(Describe(table.Rows()), "1:A: | 2:new: | 3:C:");
    EXPECT_EQ(table.SetUnitNo(0, ParseUnitNo(" 9 ")), 2);
    EXPECT_EQ(Describe(table.Rows()), "2:new: | 3:C: | 9:A:");
    EXPECT_THROW(ParseUnitNo("70000"), LauncherError);
    EXPECT_THROW(ParseUnitNo("-"), LauncherError);
    EXPECT_EQ(table.SetUnitNo(2, ParseUnitNo("")), 0);  // emptied: back to the top
    EXPECT_EQ(Describe(table.Rows()), "-:A: | 2:new: | 3:C:");
    table.SetText(0, ModelTable::ColComment, "  HF 50W\u3000");
    EXPECT_EQ(table.CellText(0, ModelTable::ColComment), "HF 50W");
    EXPECT_EQ(table.CellText(1, ModelTable::ColUnitNo), "2");
    EXPECT_EQ(table.CellText(0, ModelTable::ColUnitNo), "");
}

TEST(ModelTable, Navigator) {
    NavigatorState none = NavigatorFor(0, -1, false);
    EXPECT_TRUE(none[NavButton::Insert]);
    EXPECT_FALSE(none[NavButton::Delete] || none[NavButton::First] || none[NavButton::Edit] || none[NavButton::Post]);
    NavigatorState middle = NavigatorFor(3, 1, true);
    EXPECT_TRUE(middle[NavButton::First] && middle[NavButton::Last] && middle[NavButton::Post] &&
                middle[NavButton::Cancel]);
    EXPECT_FALSE(middle[NavButton::Edit]);
    NavigatorState last = NavigatorFor(3, 2, false);
    EXPECT_FALSE(last[NavButton::Next] || last[NavButton::Last] || last[NavButton::Post]);
    EXPECT_TRUE(last[NavButton::Edit] && last[NavButton::Prior]);
    EXPECT_EQ(RowAfter(NavButton::Prior, 3, 0), 0);
    EXPECT_EQ(RowAfter(NavButton::Next, 3, 2), 2);
    EXPECT_EQ(RowAfter(NavButton::Last, 3, 0), 2);
    EXPECT_EQ(RowAfter(NavButton::First, 3, 2), 0);
}

TEST(SettingsFile, FreshReadingAndLockedWrite) {
    coretest::FakeSystem system;
    SettingsFile file(system, system.file("Tessvik.ini"));
    EXPECT_FALSE(file.Read().SectionExists("main"));  // no file: empty, nothing reported
    EXPECT_FALSE(file.Undecodable());
    file.Update([](TMemIniFile& ini) { ini.WriteInteger("main", "top", 5); });
    EXPECT_EQ(system.Read(system.file("Tessvik.ini")), IniBytes({"[main]", "top=5", ""}));
    {
        SettingsFile::HeldReading held(file);
        system.Write(system.file("Tessvik.ini"), "[main]\ntop=6\n");
        EXPECT_EQ(file.Read().ReadInteger("main", "top", -1), 5);  // one reading for the group
    }
    EXPECT_EQ(file.Read().ReadInteger("main", "top", -1), 6);
    // A file that cannot be decoded reads as empty and is never written.
    const std::string undecodable = "[main]\r\ntop=7\r\n[TETUZUKI]\r\nD051=\xFD\xFE\r\n";
    system.Write(system.file("Tessvik.ini"), undecodable);
    EXPECT_FALSE(file.Read().SectionExists("main"));
    EXPECT_TRUE(file.Undecodable());
    EXPECT_THROW(file.Update([](TMemIniFile& ini) { ini.WriteInteger("main", "top", 8); }), UndecodableSettingsError);
    EXPECT_EQ(system.Read(system.file("Tessvik.ini")), undecodable);
}

namespace {

// DesktopSystem with the rest of the System left out: these tests ask only for the settings file
// and the current folder.
struct DiskOnly : DesktopSystem {
    std::string ExecutablePath() const override { return {}; }
    std::string VersionText() const override { return {}; }
    std::string CompanyText() const override { return {}; }
    Size PrimaryScreenSize() const override { return {}; }
    bool IsFile(const std::string&) const override { return false; }
    bool IsWritableFolder(const std::string&) const override { return false; }
    std::string DocumentsFolder() const override { return {}; }
    RunOutcome RunAndWait(const std::string&, const std::vector<std::string>&) override { return {}; }
    bool OpenDocument(const std::string&) override { return false; }
    std::vector<TopWindow> TopLevelWindows() override { return {}; }
    void AskToClose(WindowId) override {}
};

}  // namespace

TEST(DesktopSystem, SettingsBytesOnDisk) {
    TempDir dir;
    DiskOnly disk;
    const std::string ini = dir.file("Tessvik.ini");
    EXPECT_FALSE(disk.ReadSettings(ini));  // none yet

    std::optional<std::string> seen = "not called";
    disk.UpdateSettings(ini, [&](const std::optional<std::string>& current) {
        seen = current;
        return std::string("[main]\r\ntop=1\r\n");
    });
    EXPECT_FALSE(seen);  // a missing file reads as nothing, and is made
    EXPECT_EQ(ReadFile(ini), "[main]\r\ntop=1\r\n");
    EXPECT_EQ(disk.ReadSettings(ini), "[main]\r\ntop=1\r\n");
    // The lock is taken beside the file, as the converter takes it.
    EXPECT_TRUE(std::filesystem::exists(coretest::Path(dir.file(".Tessvik.ini.lock"))));

    disk.UpdateSettings(ini, [&](const std::optional<std::string>& current) {
        seen = current;
        return *current + "left=2\r\n";
    });
    EXPECT_EQ(seen, "[main]\r\ntop=1\r\n");
    EXPECT_EQ(ReadFile(ini), "[main]\r\ntop=1\r\nleft=2\r\n");

    // A change that fails leaves the file as it was.
    EXPECT_THROW(
        disk.UpdateSettings(
            ini, [](const std::optional<std::string>&) -> std::string { throw std::runtime_error("refused"); }),
        std::runtime_error);
    EXPECT_EQ(ReadFile(ini), "[main]\r\ntop=1\r\nleft=2\r\n");
}

// A folder where the file should be: nothing to read, and never taken for a missing file that
// may be written from nothing.
TEST(DesktopSystem, AFolderOfThatNameIsNeitherReadNorWritten) {
    TempDir dir;
    DiskOnly disk;
    const std::string ini = dir.file("Tessvik.ini");
    std::filesystem::create_directory(coretest::Path(ini));
    EXPECT_FALSE(disk.ReadSettings(ini));
    bool called = false;
    EXPECT_THROW(disk.UpdateSettings(ini,
                                     [&](const std::optional<std::string>&) {
                                         called = true;
                                         return std::string();
                                     }),
                 std::system_error);
    EXPECT_FALSE(called);
    EXPECT_TRUE(std::filesystem::is_directory(coretest::Path(ini)));
}

TEST(DesktopSystem, CurrentFolder) {
    DiskOnly disk;
    EXPECT_EQ(coretest::Path(disk.CurrentFolder()), std::filesystem::current_path());
}

// The core's rules over the real file: a fresh reading, the locked write, the undecodable file
// never written.
TEST(DesktopSystem, TheCoresSettingsRulesOnDisk) {
    TempDir dir;
    DiskOnly disk;
    SettingsFile file(disk, dir.file("Tessvik.ini"));
    file.Update([](TMemIniFile& ini) { ini.WriteInteger("main", "top", 5); });
    EXPECT_EQ(ReadFile(dir.file("Tessvik.ini")), IniBytes({"[main]", "top=5", ""}));
    WriteFile(dir.file("Tessvik.ini"), "[main]\ntop=6\n");
    EXPECT_EQ(file.Read().ReadInteger("main", "top", -1), 6);
    const std::string undecodable = "[main]\r\ntop=7\r\n[TETUZUKI]\r\nD051=\xFD\xFE\r\n";
    WriteFile(dir.file("Tessvik.ini"), undecodable);
    EXPECT_THROW(file.Update([](TMemIniFile& ini) { ini.WriteInteger("main", "top", 8); }), UndecodableSettingsError);
    EXPECT_EQ(ReadFile(dir.file("Tessvik.ini")), undecodable);
}

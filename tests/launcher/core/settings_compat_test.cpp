// The two programs' readers of one settings file side by side. Where their rules agree (every file
// the converter accepts) the launcher reads the same sections, keys and values; and every file the
// launcher writes is one the converter reads: hand-edited files with sections in two letter cases,
// repeated headers and keys, stray lines, CP932 text, and the writes the launcher makes (closing
// the window, saving and emptying a model table), checked with the converter's reader.
#include <gtest/gtest.h>

#include <algorithm>

#include "core_support.h"
#include "main_core.h"
#include "model_table.h"
#include "settings.h"
#include "text_rules.h"

using namespace launcher;
using coretest::IniBytes;
using coretest::ParsedIni;

namespace {

// The converter's reading of the file; a failure names the converter's own reason.
std::optional<Settings> ConverterReads(const std::string& bytes, std::string* why = nullptr) {
    try {
        return Settings::FromBytes(bytes);
    } catch (const SettingsError& e) {
        if (why) *why = e.what();
        return std::nullopt;
    }
}

// Both launcher writes on the system's settings file: a model table saved for `license`, then the
// window closed.
void LauncherWrites(coretest::FakeSystem& system, const std::string& license, const std::string& fileName) {
    MainCore core(system, Language::English);
    core.FormCreate({457, 147});
    core.Models().SetRows({{1, "TX-1", "50W"}, {2, "RX-2", ""}});
    EXPECT_FALSE(core.SaveModelTable(license));
    core.SetDFileName(fileName);
    EXPECT_FALSE(core.FormClose(Point{10, 20}));
}

// Every section, key and value the converter reads, the launcher reads alike: the sections whose
// names differ only in letter case make one group, its entries in file order, and for each key (in
// any letter case) its first value in the group.
void ExpectSameReading(const Settings& converter, const TMemIniFile& launcher, const std::string& name) {
    struct Group {
        std::string name;
        std::vector<IniLine> entries;
    };
    std::vector<Group> groups;
    for (const Settings::Section& section : converter.sections()) {
        auto g = std::find_if(groups.begin(), groups.end(),
                              [&](const Group& x) { return EqualNoCase(x.name, section.name); });
        if (g == groups.end()) g = groups.insert(groups.end(), Group{section.name, {}});
        for (const Settings::Entry& e : section.entries) g->entries.push_back({e.key, e.value});
    }
    for (const Group& g : groups) {
        EXPECT_TRUE(launcher.SectionExists(g.name)) << name << ": " << g.name;
        std::vector<IniLine> read;
        for (const IniLine& entry : launcher.ReadSectionValues(g.name))
            if (!entry.first.empty()) read.push_back(entry);  // lines that are no entry read as empty pairs
        EXPECT_EQ(read, g.entries) << name << ": " << g.name;
        for (const auto& [key, value] : g.entries) {
            auto first = std::find_if(g.entries.begin(), g.entries.end(),
                                      [&](const IniLine& e) { return EqualNoCase(e.first, key); });
            EXPECT_EQ(launcher.ReadString(g.name, FoldCase(key), "(absent)"), first->second) << name << ": " << key;
        }
    }
}

// The converter's reading, line by line, for comparisons that show where two readings part.
std::string Dump(const Settings& s) {
    std::string out;
    for (const Settings::Section& section : s.sections()) {
        out += "[" + section.name + "]\n";
        for (const Settings::Entry& e : section.entries) out += e.key + "=" + e.value + "\n";
    }
    return out;
}

const std::string kCp932Tables =
    "[TETUZUKI]\r\nD051 = \x8A\x4A\x90\xDD\r\n\r\n[\x8A\xD6\x83\x41\x91\xE6\x31\x8D\x86]\r\n"
    "unit1=TX\x81\x45\x82\x50\r\ncomment1=\x8C\xC5\x92\xE8\r\n";

// One table of files for both readers. `converterReads` is false where the converter refuses a
// file the launcher still reads (its rules are stricter on purpose); `decodes` false where both
// refuse the bytes. Left out, since there the two read differently: "#" starting a line that has
// "=" (a comment only to the converter) and a wide blank (U+3000) at either end of a name or value
// (trimmed only by the launcher).
struct FileCase {
    const char* name;
    std::string bytes;
    bool converterReads = true;
    bool decodes = true;
};

std::vector<FileCase> Files() {
    const std::string tables = "[TETUZUKI]\nD051=無線局免許申請書\nD055=無線局廃止届\n[GENGO]\n5=令和\n";
    std::string cr = tables;
    std::replace(cr.begin(), cr.end(), '\n', '\r');
    return {
        {"UTF-8 with byte-order mark, CR LF",
         IniBytes({"[TETUZUKI]", "D051=無線局免許申請書", "", "[main]", "top=1", ""})},
        {"UTF-8 without byte-order mark, LF", tables},
        {"CR line ends", cr},
        {"mixed line ends", "[main]\r\ntop=1\rleft=2\nfilename=/a.zip\r\n\r[GENGO]\n5=令和"},
        {"no line break at the end", "[main]\ntop=1"},
        {"CP932", kCp932Tables},
        {"byte-order mark before CP932 text", "\xEF\xBB\xBF" + kCp932Tables},
        {"comments", "; the delivered tables\n[TETUZUKI]\n; D051=commented out\n  ; indented\nD051=開設\n# a note\n"},
        {"blank lines and blanks around entries",
         "\n  [main]  \n\n top = 12 \n\tleft\t=\t-3\t\nfilename =  /data/a b.zip  \n\n"},
        {"mixed-case keys", "[main]\nTop=1\nPDFOUT=1\nFileName=/a.zip\n[TETUZUKI]\nd051=開設\n"},
        {"[Main] beside [main]", "[main]\ntop=1\nfilename=/a.zip\n[TETUZUKI]\nD051=開設\n[Main]\ntop=2\nlicense=L1\n"},
        {"[TETUZUKI] beside [tetuzuki]", "[tetuzuki]\nD051=old\n[TETUZUKI]\nD051=開設\nD052=再免許\n"},
        {"empty values", "[main]\nfilename=\nlicense = \ncallsign=JA1A\n[ERROR]\nerror=\n"},
        {"empty sections", "[main]\n[TETUZUKI]\n\n[GENGO]\n"},
        {"model tables",
         "[関ア第123456号]\nunit1=TX-1\ncomment1=固定用\nunit2=RX-2\nunit10=FT-10\n"
         "[JA-abc]\nunit1=x\n[main]\nlicense=関ア第123456号\n"},
        {"values with = and ;", "[main]\nfilename=/a=b;c.zip\ncallsign = JA1A ; not a comment\n"},
        {"the delivered file", coretest::ReadFile(TESSVIK_DATA_DIR "/Tessvik.ini")},
        {"empty file", ""},
        {"only a byte-order mark", "\xEF\xBB\xBF"},
        {"[main] twice", "[main]\ntop=1\n[TETUZUKI]\nD051=開設\n[main]\nleft=2\n", false},
        {"a key twice", "[main]\ntop=1\nTOP=2\n", false},
        {"a line without =", "[main]\ntop=1\njust words\n", false},
        {"an entry without a key", "[main]\n=lost\ntop=1\n", false},
        {"text before the first section", "stray=1\n[main]\ntop=1\n", false},
        {"neither UTF-8 nor CP932", "[main]\nfilename=/a\x80\xFF.zip\n", false, false},
    };
}

}  // namespace

TEST(SettingsCompat, LauncherWritesWhatTheConverterReads) {
    struct Case {
        const char* name;
        std::string before;
        std::string launcherTop;        // what the launcher reads for main/top before writing
        std::vector<std::string> kept;  // section|key|value the converter still reads after
    };
    const Case cases[] = {
        {"[Main] beside [main]",
         IniBytes(
             {"[main]", "filename = /x.zip", "top = 1", "", "[Main]", "top = 2", "PDFOut = 0", "license = L1", ""}),
         "1",
         {"Main|license|L1"}},
        {"[TETUZUKI] beside [tetuzuki]",
         IniBytes(
             {"[tetuzuki]", "D051 = old", "", "[TETUZUKI]", "D051 = 開設", "D052 = 再免許", "", "[main]", "top=3", ""}),
         "3",
         {"TETUZUKI|D051|開設", "TETUZUKI|D052|再免許", "tetuzuki|D051|old"}},
        {"[main] twice",
         IniBytes({"[main]", "top=4", "", "[TETUZUKI]", "D051=開設", "", "[main]", "top=5", "callsign=JA1A", ""}),
         "4",
         {"main|callsign|JA1A", "TETUZUKI|D051|開設"}},
        {"a key twice in other case",
         IniBytes({"[main]", "top=6", "TOP=7", "Callsign=JA1B", "callsign=X", ""}),
         "6",
         {"main|callsign|JA1B"}},
        {"a line without =",
         IniBytes({"[main]", "top=8", "just words", "[TETUZUKI]", "D051=開設", ""}),
         "8",
         {"TETUZUKI|D051|開設"}},
        {"an entry without a key", IniBytes({"[main]", "=lost", "top=9", ""}), "9", {}},
        {"lines before the first section", IniBytes({"stray=1", "words", "[main]", "top=10", ""}), "10", {}},
        {"licence section in other case",
         IniBytes({"[main]", "license=JA-abc", "", "[ja-ABC]", "unit1=old", "unit1=older", ""}),
         "",
         {}},
    };
    for (const Case& c : cases) {
        coretest::FakeSystem system;
        system.Write(system.file("Tessvik.ini"), c.before);
        EXPECT_EQ(ParsedIni(c.before).ReadString("MAIN", "Top", ""), c.launcherTop) << c.name;
        LauncherWrites(system, "JA-abc", "/data/odd\nname.zip");  // a line break in a name must not split its line
        std::string after = system.Read(system.file("Tessvik.ini"));
        std::string why;
        std::optional<Settings> read = ConverterReads(after, &why);
        ASSERT_TRUE(read) << c.name << ": " << why << "\n" << after;
        for (const std::string& k : c.kept) {
            std::size_t a = k.find('|'), b = k.rfind('|');
            EXPECT_EQ(read->Get(k.substr(0, a), k.substr(a + 1, b - a - 1)), k.substr(b + 1)) << c.name << ": " << k;
        }
        // What the launcher wrote is what both read back.
        EXPECT_EQ(ParsedIni(after).ReadString("main", "filename", ""), "/data/odd name.zip") << c.name;
        EXPECT_EQ(read->Get("JA-abc", "unit1"), "TX-1") << c.name;
        EXPECT_EQ(read->Get("JA-abc", "comment1"), "50W") << c.name;
        EXPECT_EQ(read->Get("JA-abc", "unit2"), "RX-2") << c.name;
    }
}

// A settings file saved by a Japanese editor in CP932: the launcher reads the same text as the
// converter and writes it back without losing a character.
TEST(SettingsCompat, Cp932FileKeepsItsCodeTables) {
    coretest::FakeSystem system;
    const std::string cp932 =
        "[TETUZUKI]\r\nD051 = \x8A\x4A\x90\xDD\r\nD052 = \x8D\xC4\x96\xC6\x8B\x96\r\n\r\n"
        "[main]\r\nfilename = /data/\x90\x5C\x90\xBF.zip\r\nlicense = \x8A\xD6\x93\x8C\x91\xE6\x31\x8D\x86\r\n";
    system.Write(system.file("Tessvik.ini"), cp932);
    std::optional<Settings> original = ConverterReads(cp932);
    ASSERT_TRUE(original);
    EXPECT_EQ(original->Get("TETUZUKI", "D051"), "開設");
    MainCore core(system, Language::English);
    EXPECT_FALSE(core.FormCreate({457, 147}).notice);
    EXPECT_EQ(core.DFileName(), "/data/申請.zip");
    EXPECT_EQ(core.DLicense(), "関東第1号");
    EXPECT_FALSE(core.FormClose(Point{0, 0}));
    std::string after = system.Read(system.file("Tessvik.ini"));
    EXPECT_TRUE(after.starts_with("\xEF\xBB\xBF"));
    std::optional<Settings> read = ConverterReads(after);
    ASSERT_TRUE(read);
    for (const char* key : {"D051", "D052"}) EXPECT_EQ(read->Get("TETUZUKI", key), original->Get("TETUZUKI", key));
    EXPECT_EQ(read->Get("main", "license"), "関東第1号");
}

// 40,000 sections and a model table of 65,535 units: read whole and right (the time they take is
// the benchmark's business).
TEST(SettingsCompat, LargeFilesReadAsAWhole) {
    std::string text = "\xEF\xBB\xBF";
    for (int i = 0; i < 40000; ++i) text += "[S" + std::to_string(i) + "]\r\nk=" + std::to_string(i) + "\r\n";
    text += "[main]\r\ntop=12\r\n[L1]\r\n";
    for (int n = 65535; n >= 1; --n) {
        std::string s = std::to_string(n);
        text += "unit" + s + "=M" + s + "\r\ncomment" + s + "=C" + s + "\r\n";
    }
    TMemIniFile ini = ParsedIni(text);
    EXPECT_EQ(ini.ReadInteger("MAIN", "top", -1), 12);
    EXPECT_EQ(ini.ReadString("s39999", "K", ""), "39999");
    ModelTable table;
    table.SetRows(ReadModelSection(ini, "L1"));
    ASSERT_EQ(table.RowCount(), 65535);
    EXPECT_EQ(table.Rows().front(), (ModelRow{1, "M1", "C1"}));
    EXPECT_EQ(table.Rows().back(), (ModelRow{65535, "M65535", "C65535"}));
    WriteModelSection(ini, "L1", table.Rows());
    EXPECT_TRUE(ConverterReads(ini.ToBytes()));
}

TEST(SettingsCompat, BothReadersAgree) {
    for (const FileCase& c : Files()) {
        std::optional<TMemIniFile> launcher = TMemIniFile::FromBytes(c.bytes);
        std::string why;
        std::optional<Settings> converter = ConverterReads(c.bytes, &why);
        EXPECT_EQ(bool(launcher), c.decodes) << c.name;
        EXPECT_EQ(bool(converter), c.converterReads) << c.name << ": " << why;
        if (!converter || !launcher) continue;
        ExpectSameReading(*converter, *launcher, c.name);
        // What the launcher writes back unchanged, the converter reads as it read the original.
        std::optional<Settings> back = ConverterReads(launcher->ToBytes(), &why);
        ASSERT_TRUE(back) << c.name << ": " << why;
        EXPECT_EQ(Dump(*back), Dump(*converter)) << c.name;
    }
}

// The launcher's usual writes, one after another, on every file it can read: after each, the
// converter reads the file without error and as the launcher does, and the launcher finds what it
// wrote.
TEST(SettingsCompat, LauncherEditsStayReadable) {
    const std::string license = "関ア第123456号";
    const std::vector<ModelRow> saved{{1, "TX-1", "50W"}, {12, "RX-2", ""}}, other{{3, "FT-3", "移動用"}};
    struct Edit {
        const char* name;
        std::function<void(TMemIniFile&)> write;
        std::function<void(const TMemIniFile&)> check;
    };
    const Edit edits[] = {
        {"window closed",
         [](TMemIniFile& ini) {
             ini.WriteInteger("main", "top", 120);
             ini.WriteInteger("main", "left", -5);
             ini.WriteString("main", "filename", "/data/申請 1.zip");
             ini.WriteBool("main", "PDFOut", true);
         },
         [](const TMemIniFile& ini) {
             EXPECT_EQ(ini.ReadInteger("main", "top", 0), 120);
             EXPECT_EQ(ini.ReadInteger("main", "left", 0), -5);
             EXPECT_EQ(ini.ReadString("main", "filename", ""), "/data/申請 1.zip");
             EXPECT_TRUE(ini.ReadBool("main", "PDFOut", false));
         }},
        {"model table saved", [&](TMemIniFile& ini) { WriteModelSection(ini, license, saved); },
         [&](const TMemIniFile& ini) { EXPECT_EQ(ReadModelSection(ini, license), saved); }},
        {"model table of a section in other case saved",
         [&](TMemIniFile& ini) { WriteModelSection(ini, "ja-ABC", other); },
         [&](const TMemIniFile& ini) { EXPECT_EQ(ReadModelSection(ini, "JA-abc"), other); }},
        {"model table emptied", [&](TMemIniFile& ini) { WriteModelSection(ini, license, {}); },
         [&](const TMemIniFile& ini) { EXPECT_TRUE(ReadModelSection(ini, license).empty()); }},
        {"a file name with a line break",
         [](TMemIniFile& ini) { ini.WriteString("main", "filename", "/data/odd\nname.zip"); },
         [](const TMemIniFile& ini) { EXPECT_EQ(ini.ReadString("MAIN", "FileName", ""), "/data/odd name.zip"); }},
    };
    for (const FileCase& c : Files()) {
        if (!c.decodes) continue;  // the launcher never writes a file it cannot decode
        TMemIniFile ini = ParsedIni(c.bytes);
        for (const Edit& edit : edits) {
            SCOPED_TRACE(std::string(c.name) + ", " + edit.name);
            edit.write(ini);
            const std::string written = ini.ToBytes();
            std::string why;
            std::optional<Settings> converter = ConverterReads(written, &why);
            ASSERT_TRUE(converter) << why << "\n" << written;
            TMemIniFile reread = ParsedIni(written);
            ExpectSameReading(*converter, reread, c.name);
            edit.check(reread);
            ini = reread;
        }
    }
}

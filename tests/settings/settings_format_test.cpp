// Reading and writing the settings file as text: what the launcher writes, what editors save,
// what the converter writes back.
#include <gtest/gtest.h>

#include "settings.h"
#include "settings_text.h"
#include "utf8.h"

namespace {

const std::string kBom = "\xEF\xBB\xBF";

TEST(SettingsFormat, LauncherStyleFileComesBackInConverterStyle) {
    // The launcher writes no blanks around "=" and keeps its key names' case.
    Settings s = Settings::FromBytes(kBom +
                                     "[main]\r\nTop=12\r\nPDFOut=1\r\nfilename=C:\\a b\\x.zip\r\n\r\n"
                                     "[JA1 第1号]\r\nunit1=CI-705\r\ncomment1=\r\n\r\n");
    // Key lookups ignore case, so any spelling finds the "PDFOut" written by the launcher.
    EXPECT_EQ(s.Get("main", "pdfout"), "1");
    EXPECT_EQ(s.Get("main", "PDFOUT"), "1");
    // A key new to an existing section is appended after that section's last entry; Args does not
    // exist yet, so the next line appends a whole section at the end of the file.
    s.Set("main", "license", "関ア第1号");
    s.Set("Args", "Browse", "True");
    // On writing, keys are lowercased and written as "key = value", and the empty comment1 keeps
    // its trailing blank. Every line ends in CRLF, a blank line follows each section, and the
    // byte-order mark comes first. Section names keep their case.
    EXPECT_EQ(s.Serialize(),
              kBom +
                  "[main]\r\ntop = 12\r\npdfout = 1\r\nfilename = C:\\a b\\x.zip\r\nlicense = 関ア第1号\r\n\r\n"
                  "[JA1 第1号]\r\nunit1 = CI-705\r\ncomment1 = \r\n\r\n"
                  "[Args]\r\nbrowse = True\r\n\r\n");
}

// Section names are compared with their case, so "tetuzuki" is not found as "TETUZUKI". Comments
// may be indented, and the blanks inside the brackets belong to the section name.
TEST(SettingsFormat, ReadingRules) {
    struct Case {
        const char* name;
        std::string file;
        const char* section;
        const char* key;
        const char* value;
    };
    // clang-format off
    const Case cases[] = {
        {"blanks around key and value", "[A]\n  key  =   v a l  \n", "A", "key", "v a l"},
        {"tabs count as blanks", "[A]\n\tkey\t=\tv\t\n", "A", "key", "v"},
        {"empty value", "[A]\nkey =\n", "A", "key", ""},
        {"value keeps further '='", "[A]\nkey = a=b\n", "A", "key", "a=b"},
        {"keys ignore case", "[TETUZUKI]\nD051 = 開設\n", "TETUZUKI", "d051", "開設"},
        {"section names keep case", "[tetuzuki]\nD051 = 開設\n", "TETUZUKI", "D051", ""},
        {"missing key gives empty", "[A]\nx = 1\n", "A", "y", ""},
        {"percent taken literally", "[main]\nfilename = 100%(x)s %% %d.zip\n", "main", "filename",
         "100%(x)s %% %d.zip"},
        {"semicolon comment", "; note\n[A]\n ; key = 1\nkey = 2\n", "A", "key", "2"},
        {"hash comment", "# note\n[A]\n# key = 1\nkey = 2\n", "A", "key", "2"},
        {"CR alone ends lines", "[A]\rkey = 1\rother = 2", "A", "other", "2"},
        {"no line break at the end", "[A]\nkey = last", "A", "key", "last"},
        {"byte-order mark skipped", kBom + "[A]\nkey = 1\n", "A", "key", "1"},
        {"blank lines anywhere", "\n\n[A]\n\n\nkey = 1\n\n", "A", "key", "1"},
        {"section name is all between brackets", "[ A ]\nkey = 1\n", " A ", "key", "1"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Settings s = Settings::FromBytes(c.file);
        // The case name is printed with a failure, so a broken rule can be told apart from the
        // others.
        EXPECT_EQ(s.Get(c.section, c.key), c.value) << c.name;
    }
}

TEST(SettingsFormat, Cp932FileIsReadAndWrittenBackAsUtf8) {
    // "[TETUZUKI]\r\nD051 = 開設\r\n" as a Japanese editor saves it, no byte-order mark.
    std::string cp932 =
        "[TETUZUKI]\r\nD051 = \x8a\x4a\x90\xdd\r\n[main]\r\nfilename = \x83\x65\x83\x58\x83\x67.zip\r\n";
    // The bytes are not valid UTF-8 and carry no byte-order mark, so they are read as CP932 and
    // turned into UTF-8 text on reading.
    Settings s = Settings::FromBytes(cp932);
    EXPECT_EQ(s.Get("TETUZUKI", "D051"), "開設");
    EXPECT_EQ(s.Get("main", "filename"), "テスト.zip");
    std::string written = s.Serialize();
    // Whatever encoding was read, writing always produces UTF-8 behind a byte-order mark.
    EXPECT_EQ(written.substr(0, 3), kBom);
    EXPECT_TRUE(utf8::IsValid(written));
    EXPECT_EQ(Settings::FromBytes(written).Get("TETUZUKI", "D051"), "開設");
}

TEST(SettingsFormat, UnreadableFilesAreRejectedWithTheirLine) {
    struct Case {
        const char* name;
        std::string file;
        int line;
    };
    // clang-format off
    const Case cases[] = {
        {"entry before the first section", "; c\nkey = 1\n[A]\n", 2},
        {"line that is no entry", "[A]\nkey = 1\njust words\n", 3},
        {"unclosed section header", "[A]\n[B\n", 2},
        {"section twice", "[A]\nx = 1\n[B]\n[A]\n", 4},
        {"key twice, other case", "[A]\nUnit1 = a\nunit1 = b\n", 3},
        {"entry without key", "[A]\n = 1\n", 2},
        {"neither UTF-8 nor CP932", "[A]\nkey = \x81\n", 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        try {
            Settings::FromBytes(c.file);
            // Reached only when no SettingsError was thrown.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const SettingsError& e) {
            EXPECT_EQ(e.line, c.line) << c.name << ": " << e.what();
        }
    }
}

TEST(SettingsFormat, SetReplacesInPlaceAndAppendsAtTheEnd) {
    Settings s = Settings::FromBytes("[A]\nOne = 1\nTwo = 2\n[B]\nx = y\n");
    // "ONE" finds "One" and replaces it in place, and the entry is written back lowercased as
    // "one". "three" goes after "two", the removed section B leaves nothing behind, and the new
    // section C comes last.
    s.Set("A", "ONE", "uno");
    s.Set("A", "three", "3");
    s.Set("C", "k", "v");
    s.RemoveSection("B");
    EXPECT_EQ(s.Serialize(), kBom + "[A]\r\none = uno\r\ntwo = 2\r\nthree = 3\r\n\r\n[C]\r\nk = v\r\n\r\n");
}

TEST(SettingsFormat, LineBreaksInValuesCannotBreakTheFile) {
    Settings s;
    // Each CR and each LF becomes a blank, so "\r\n" turns into two blanks and "a\nb\r\nc.zip" is
    // read back as "a b  c.zip".
    s.Set("main", "filename", "a\nb\r\nc.zip");
    s.Set("main", "callsign", "JA1");
    Settings again = Settings::FromBytes(s.Serialize());
    EXPECT_EQ(again.Get("main", "filename"), "a b  c.zip");
    // callsign is read back correctly, which shows the value's line breaks made no extra line.
    EXPECT_EQ(again.Get("main", "callsign"), "JA1");
}

TEST(SettingsFormat, Utf8Validation) {
    struct Case {
        std::string bytes;
        bool valid;
    };
    // clang-format off
    const Case cases[] = {
        {"plain", true},         {"開設", true},           {"\xF0\x9F\x93\xBB", true}, {"\xC0\xAF", false},
        {"\xED\xA0\x80", false}, {"\xE9\x96", false},      {"\x80", false},            {"\xF4\x90\x80\x80", false},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(utf8::IsValid(c.bytes), c.valid) << testing::PrintToString(c.bytes);
}

}  // namespace

namespace {

// Large sections are looked up through an index that every change must keep right.
TEST(SettingsFormat, LookupsStayRightAcrossChangesInLargeSections) {
    // Builds a section of 40 entries between two small sections. The lookups below then check the
    // index after a replace, an append, and a removal that moves sections.
    std::string file = "[first]\nk = 1\n[models]\n";
    for (int u = 1; u <= 40; ++u) file += "Unit" + std::to_string(u) + " = RIG-" + std::to_string(u) + "\n";
    file += "[last]\nk = 3\n";
    Settings s = Settings::FromBytes(file);
    EXPECT_EQ(s.Get("models", "UNIT7"), "RIG-7");
    s.Set("models", "unit7", "changed");  // replaced in place
    s.Set("models", "unit41", "added");   // appended
    EXPECT_EQ(s.Get("models", "Unit7"), "changed");
    EXPECT_EQ(s.Get("models", "unit41"), "added");
    // Index 1 is "models", since "first" comes before it. It holds 40 entries plus unit41;
    // replacing unit7 added nothing.
    EXPECT_EQ(s.sections()[1].entries.size(), 41u);
    s.RemoveSection("first");  // every later section moves up
    EXPECT_EQ(s.Get("first", "k"), "");
    EXPECT_EQ(s.Get("models", "unit40"), "RIG-40");
    EXPECT_EQ(s.Get("last", "k"), "3");
    s.Set("models", "unit42", "after the move");
    EXPECT_EQ(s.Get("models", "unit42"), "after the move");
    // A section removed earlier is created anew as the last section, not in its old place.
    s.Set("first", "k", "again");  // appended at the end once more
    EXPECT_EQ(s.sections().back().name, "first");
    EXPECT_EQ(s.Get("first", "k"), "again");
}

}  // namespace

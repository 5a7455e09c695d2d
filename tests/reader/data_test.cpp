// The delivered installation data: what the forms need of the code tables and the municipality
// list. Editing data/ by hand can break these without any code changing.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "jichitai.h"
#include "reader_support.h"
#include "settings.h"
#include "temp_files.h"

namespace {

// Reads the data files that are installed, from TESSVIK_DATA_DIR, not test fixtures.
std::string ReadData(const char* name) { return runtest::ReadFile(std::string(TESSVIK_DATA_DIR) + "/" + name); }

TEST(InstalledCodeTables, HoldWhatTheFormsRequire) {
    Settings ini = Settings::FromBytes(ReadData("Tessvik.ini"));
    for (const char* section : {"TETUZUKI", "GENGO", "ATESAKI", "SHINSEI", "RADIO", "IDO", "BAND", "HENKO",
                                "MODULATION", "ANTENNA", "COUNTER"}) {
        auto it = std::find_if(ini.sections().begin(), ini.sections().end(),
                               [&](const Settings::Section& s) { return s.name == section; });
        // ASSERT_NE ends the test when a section is missing, before the end iterator is
        // dereferenced on the next line.
        ASSERT_NE(it, ini.sections().end()) << section;
        for (const auto& e : it->entries) EXPECT_FALSE(e.value.empty()) << section << " " << e.key;
    }
    // Each of the four procedure codes must have a name, or that form has no title.
    for (const char* id : {"D051", "D052", "D053", "D055"}) EXPECT_NE(ini.Get("TETUZUKI", id), "") << id;
    // The statement of matters takes code 3 as the individual; the cover needs exactly 個人 for it.
    EXPECT_EQ(ini.Get("RADIO", "3"), "個人");
    EXPECT_EQ(ini.Get("GENGO", "5"), "令和");
    EXPECT_EQ(ini.Get("ATESAKI", "11"), "沖縄総合通信事務所長");
    EXPECT_EQ(ini.Get("BAND", "26"), "249GHz帯");
}

TEST(InstalledMunicipalityList, EveryLineIsOneCodeAndOneName) {
    std::istringstream list(ReadData("JichitaiCode.txt"));
    // 0xEF is the first byte of a UTF-8 byte-order mark; the reader would keep it as part of the
    // first code, so that code would never match.
    ASSERT_NE(list.peek(), 0xEF) << "a byte-order mark would spoil the first code";
    std::string line;
    int lines = 0;
    while (std::getline(list, line)) {
        ++lines;
        size_t tab = line.find('\t');
        // A line without a tab has no name at all, so the test stops at it.
        ASSERT_NE(tab, std::string::npos) << line;
        std::string name = line.substr(tab + 1);
        EXPECT_FALSE(name.empty()) << line;
        // getline splits only at a newline, so a CRLF file leaves a carriage return at the end of
        // each name, which this catches.
        EXPECT_EQ(name.find_first_of(" \t\r"), std::string::npos) << line;
        // U+3000 is the full-width space.
        EXPECT_EQ(name.find("\u3000"), std::string::npos) << line;
    }
    // More than 4000 lines: a list cut short still passes the checks of each line.
    EXPECT_GT(lines, 4000);
}

using InstalledList = InstalledData;

TEST_F(InstalledList, HoldsPrefecturesMunicipalitiesWardsAndCountries) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"13", "東京都"},          {"47", "沖縄県"},          {"13101", "千代田区"},
        {"131016", "千代田区"},    {"14101", "横浜市鶴見区"}, {"141011", "横浜市鶴見区"},
        {"14100", "横浜市"},       {"01202", "函館市"},       {"JP", "日本"},
        {"JPN", "日本"},           {"392", "日本"},           {"US", "米国"},
        {"KOR", "大韓民国(韓国)"}, {"CZ", "チェコ"},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(GetJichitai(code), name) << code;
}

}  // namespace

// The municipality list: how lines are split, which line wins, and when the file is read.
#include <gtest/gtest.h>

#include "jichitai.h"
#include "run_helpers.h"

namespace {

// Each test reads a list of its own.
class Jichitai : public ::testing::Test {
protected:
    void SetUp() override { UseJichitaiCode(dir_ / "JichitaiCode.txt"); }
    void TearDown() override { UseJichitaiCode(""); }
    void WriteList(const std::string& bytes) { runtest::WriteFile(dir_ / "JichitaiCode.txt", bytes); }

private:
    runtest::TempDir dir_;
};

TEST_F(Jichitai, LinesSplitAtRunsOfWhiteSpaceAndLaterLinesWin) {
    WriteList(
        "13\t東京都\n"
        "13101 \t 千代田区 余分な欄\n"
        "27\u3000大阪府\n"
        "27127\u3000\u3000\t大阪市北区\r\n"
        "\n"
        "   \n"
        "99\n"
        "  40 福岡県\n"
        "14\t横浜\n"
        "14\t神奈川県\n"
        "US\t米国");  // no line end at the end of the file
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"13", "東京都"}, {"13101", "千代田区"}, {"27", "大阪府"}, {"27127", "大阪市北区"},
        {"40", "福岡県"}, {"14", "神奈川県"},    {"US", "米国"},   {"99", ""},  // a code without a name is skipped
        {"1310", ""},     {"13101 ", ""},        {"", ""},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(GetJichitai(code), name) << "'" << code << "'";
}

TEST_F(Jichitai, AByteOrderMarkBecomesPartOfTheFirstCode) {
    WriteList(
        "\xEF\xBB\xBF"
        "01\t北海道\n02\t青森県\n");
    EXPECT_EQ(GetJichitai("01"), "");
    EXPECT_EQ(GetJichitai("\xEF\xBB\xBF"
                          "01"),
              "北海道");
    EXPECT_EQ(GetJichitai("02"), "青森県");
}

TEST_F(Jichitai, TheListIsReadOnceOnTheFirstLookupOfACode) {
    WriteList("13\t東京都\n");
    EXPECT_EQ(GetJichitai(""), "");
    WriteList("13\t東京\n");  // an empty code did not read the list: this one is read
    EXPECT_EQ(GetJichitai("13"), "東京");
    WriteList("13\t変更後\n");  // later lookups keep the table of the first
    EXPECT_EQ(GetJichitai("13"), "東京");
    EXPECT_EQ(GetJichitai("27"), "");
}

TEST_F(Jichitai, TheListIsReadFromThePathGivenNotTheCurrentFolder) {
    runtest::TempDir other;
    runtest::WriteFile(other / "JichitaiCode.txt", "13\t別の一覧\n");
    WriteList("13\t東京都\n");
    EXPECT_EQ(GetJichitai("13"), "東京都");
    UseJichitaiCode(other / "JichitaiCode.txt");  // a new path forgets the table read before
    EXPECT_EQ(GetJichitai("13"), "別の一覧");
    UseJichitaiCode("");
    EXPECT_EQ(GetJichitai("13"), "");
}

TEST_F(Jichitai, AMissingOrEmptyListGivesEmptyNamesUntilItHoldsCodes) {
    EXPECT_EQ(GetJichitai("13"), "");
    WriteList("\n\n");
    EXPECT_EQ(GetJichitai("13"), "");
    WriteList("13\t東京都\n");  // the table is still empty, so the list is read again
    EXPECT_EQ(GetJichitai("13"), "東京都");
}

}  // namespace

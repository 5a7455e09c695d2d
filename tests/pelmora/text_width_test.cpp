// Advance widths from the font table, and lists split to a width.
#define POINTERHOLDER_TRANSITION 4
#include <gtest/gtest.h>
#include <qpdf/QPDFObjectHandle.hh>

#include <map>

#include "draw.h"
#include "heiseimin_widths.h"

using pelmora::Pdf;
using pelmora::SplitText;

TEST(TextWidth, FullWidthIsTenPointsAsciiIsProportional) {
    struct WidthCase {
        const char* text;
        double width;
    };
    // clang-format off
    constexpr WidthCase kWidths[] = {
        {"", 0},           {"あ", 10},       {"無線局", 30},   {"Ａ", 10},      {"　", 10},
        {"𠮷", 10},        {" ", 2.5},       {"1", 5},         {"A", 7.22},     {"W", 9.44},
        {"i", 2.78},       {",", 2.5},       {"JA1ABC", 5 + 7.22 * 2 + 6.67 * 2 + 3.89},
        {"ｱ", 5},          {"CI-7300", 6.67 + 3.33 + 3.33 + 20},
    };
    // clang-format on
    for (auto c : kWidths) EXPECT_NEAR(Pdf::GetTextWidth(c.text), c.width, 1e-9) << c.text;
}

TEST(TextWidth, WidthsAddUp) {
    const char* parts[] = {"JA1", "ABC", "関東", ",", "7.05MHz", "𠮷"};
    std::string joined;
    double sum = 0;
    for (const char* p : parts) joined += p, sum += Pdf::GetTextWidth(p);
    EXPECT_NEAR(Pdf::GetTextWidth(joined), sum, 1e-9);
}

// "1" is 5 points wide and "," 2.5, so "11,11" is exactly 22.5.
struct SplitCase {
    const char* name;
    const char* text;
    double length;
    std::vector<std::string> lines;
};
// clang-format off
const SplitCase kSplit[] = {
    {"empty text gives one empty line", "", 100, {""}},
    {"everything fits", "11,11,11", 100, {"11,11,11"}},
    {"exactly at the limit stays", "11,11,11", 22.5, {"11,11", "11"}},
    {"a hair below the limit breaks", "11,11,11", 22.49, {"11", "11", "11"}},
    {"empty item keeps its commas", "11,,11", 100, {"11,,11"}},
    {"empty item at the ends", ",11,", 100, {",11,"}},
    {"over-wide first item", "1111111111,11", 20, {"", "1111111111", "11"}},
    {"over-wide later item stands alone", "11,1111111111,11", 20, {"11", "1111111111", "11"}},
    {"spaces are not trimmed", " 11, 11", 100, {" 11, 11"}},
    {"full-width items", "アイ,ウ,エオ", 32.5, {"アイ,ウ", "エオ"}},
};
// clang-format on

TEST(SplitText, Table) {
    for (const auto& c : kSplit) EXPECT_EQ(SplitText(c.text, c.length), c.lines) << c.name;
}

TEST(SplitText, LimitMeasuredFromTheJoinedLine) {
    // A line built to the width of its own joined text always fits; one point less never does.
    const std::string list = "JA1ABC,7M,3.5M,ｱｲｳ,𠮷田,Wx";
    const double whole = Pdf::GetTextWidth(list);
    EXPECT_EQ(SplitText(list, whole), std::vector<std::string>{list});
    EXPECT_EQ(SplitText(list, whole - 0.01).size(), 2u);
}

// Readers place glyphs by the PDF's W array; text is measured with the table by code point. The
// two must agree, or right-aligned and centred text lands off its mark. ASCII and half-width
// kana sit at known CIDs of the collection.
TEST(TextWidth, TableAgreesWithTheFontsWArray) {
    QPDFObjectHandle w = QPDFObjectHandle::parse(pelmora::kHeiseiMinW);
    std::map<int, int> cidWidth;
    for (int i = 0; i < w.getArrayNItems();) {
        const int first = w.getArrayItem(i).getIntValue();
        if (w.getArrayItem(i + 1).isArray()) {
            QPDFObjectHandle list = w.getArrayItem(i + 1);
            for (int k = 0; k < list.getArrayNItems(); ++k) cidWidth[first + k] = list.getArrayItem(k).getIntValue();
            i += 2;
        } else {
            for (int c = first; c <= w.getArrayItem(i + 1).getIntValue(); ++c)
                cidWidth[c] = w.getArrayItem(i + 2).getIntValue();
            i += 3;
        }
    }
    auto widthOf = [&](int cid) { return cidWidth.count(cid) ? cidWidth[cid] : pelmora::kHeiseiMinDefaultWidth; };
    for (int cp = 0x20; cp <= 0x7B; ++cp) {
        if (cp == 0x5C) continue;  // the backslash has a CID of its own
        EXPECT_EQ(pelmora::HeiseiMinAdvance(cp), widthOf(cp - 0x1F)) << std::hex << cp;
    }
    for (int cp = 0xFF61; cp <= 0xFF9F; ++cp)
        EXPECT_EQ(pelmora::HeiseiMinAdvance(cp), widthOf(cp - 0xFF61 + 327)) << std::hex << cp;
    EXPECT_EQ(pelmora::HeiseiMinAdvance(0x4E00), 1000);    // kanji
    EXPECT_EQ(pelmora::HeiseiMinAdvance(0x10FFFF), 1000);  // not in the collection: CID 0
}

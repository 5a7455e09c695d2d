// The row primitives: texts at their columns, the rules they ask for, the colours they use.
#include <gtest/gtest.h>

#include "draw.h"

using pelmora::kBlack;
using pelmora::kRed;
using pelmora::Pdf;

// Row 2 spans 90 to 108, so the upper rule lies at its top and the lower rule at its bottom. When
// both are asked for, the upper is drawn first, and the row primitive never draws a frame.
TEST(PrintText1, RulesFollowTheFlags) {
    struct RuleCase {
        bool upper, lower;
        std::vector<double> ys;
    };
    const RuleCase kRules[] = {{false, false, {}}, {true, false, {90}}, {false, true, {108}}, {true, true, {90, 108}}};
    for (const auto& c : kRules) {
        DrawnPage page = DrawOne([&](Pdf& pdf) { pdf.PrintText1(2, "ラベル", "値", c.upper, c.lower); });
        ASSERT_EQ(page.lines.size(), c.ys.size()) << c.upper << c.lower;
        for (std::size_t i = 0; i < c.ys.size(); ++i) {
            EXPECT_TRUE(HorizontalAt(page.lines[i], c.ys[i])) << page.lines[i].y1;
            EXPECT_EQ(page.lines[i].width, 0.5);
            EXPECT_EQ(page.lines[i].stroke, kBlack);
        }
        EXPECT_TRUE(page.rects.empty());
    }
}

// The colour argument reaches only the row's two texts. Its rules stay black, and the next row,
// given no colour, is black again, so the colour does not carry over.
TEST(PrintText1, ColourTakesLabelAndValueNotRulesNorLaterRows) {
    DrawnPage page = DrawOne([&](Pdf& pdf) {
        pdf.PrintText1(1, "変更の内容", "増設", true, true, true, kRed);
        pdf.PrintText1(2, "次の行", "黒", false, true);
    });
    auto red = page.RowTexts(1);
    ASSERT_EQ(red.size(), 2u);
    EXPECT_EQ(red[0].fill, kRed);
    EXPECT_EQ(red[1].fill, kRed);
    // There are three rules: row 1's top and bottom at 72 and 90, and row 2's bottom at 108.
    ASSERT_EQ(page.lines.size(), 3u);
    for (const auto& l : page.lines) EXPECT_EQ(l.stroke, kBlack);
    for (const auto& t : page.RowTexts(2)) EXPECT_EQ(t.fill, kBlack);
}

// The fixed captions sit at 56, 196 and 326, with a value after each at 126, 266 and 446. Only the
// change kind at 266 is red.
TEST(PrintText2, ChangeKindAloneIsRed) {
    for (std::string kind : {"増設", ""}) {
        DrawnPage page = DrawOne([&](Pdf& pdf) { pdf.PrintText2(3, "第1送信機", kind, "001KN123", true, true); });
        std::vector<std::pair<double, std::string>> expected = {
            {56, "装置の区別"}, {126, "第1送信機"}, {196, "変更の種別"}, {266, kind}, {326, "技術基準適合証明書番号"},
            {446, "001KN123"}};
        // An empty change kind draws no text, so the expected entry at 266 is dropped.
        if (kind.empty()) expected.erase(expected.begin() + 3);
        auto texts = page.RowTexts(3);
        ASSERT_EQ(texts.size(), expected.size()) << kind;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].x, expected[i].first);
            EXPECT_EQ(texts[i].text, expected[i].second);
            EXPECT_EQ(texts[i].fill, texts[i].x == 266 ? kRed : kBlack) << texts[i].text;
        }
        ASSERT_EQ(page.lines.size(), 2u);
        for (const auto& l : page.lines) EXPECT_EQ(l.stroke, kBlack);
    }
}

TEST(PrintText3, FourColumnsAndRules) {
    DrawnPage page = DrawOne([](Pdf& pdf) { pdf.PrintText3(5, "電波の型式", "A1A", "周波数", "7MHz", false, true); });
    auto texts = page.RowTexts(5);
    ASSERT_EQ(texts.size(), 4u);
    const double xs[] = {56, 196, 266, 476};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(texts[i].x, xs[i]);
    EXPECT_EQ(texts[3].text, "7MHz");
    ASSERT_EQ(page.lines.size(), 1u);
    // Only the lower rule is asked for, and row 5 ends at 72 + 18 × 5 = 162.
    EXPECT_TRUE(HorizontalAt(page.lines[0], 162));
}

TEST(PrintText4, RightAlignedAtTheRightRule) {
    struct NoteCase {
        const char* model;
        const char* comment;
        const char* shown;
    };
    // The comment is wrapped in parentheses after the model, parentheses appear only when there is
    // a comment, and when both are empty nothing is drawn.
    constexpr NoteCase kNotes[] = {{"CI-7300", "メモ", "CI-7300(メモ)"},
                                   {"", "予備機", "(予備機)"},
                                   {"TF-991A", "", "TF-991A"},
                                   {"", "", nullptr}};
    for (auto c : kNotes) {
        DrawnPage page = DrawOne([&](Pdf& pdf) { pdf.PrintText4(4, c.model, c.comment); });
        if (!c.shown) {
            EXPECT_TRUE(page.texts.empty());
            continue;
        }
        ASSERT_EQ(page.texts.size(), 1u) << c.shown;
        EXPECT_EQ(page.texts[0].text, c.shown);
        // Row 4's baseline is 67 + 18 × 4 = 139, and the text's measured right end meets the right
        // rule at 542.
        EXPECT_EQ(page.texts[0].y, 139);
        EXPECT_NEAR(page.texts[0].x + Pdf::GetTextWidth(c.shown), 542, 1e-6) << c.shown;
        EXPECT_TRUE(page.lines.empty());
    }
}

TEST(PrintText0, TitleCentred) {
    const std::string title = "アマチュア無線局 Application";
    DrawnPage page = DrawOne([&](Pdf& pdf) { pdf.PrintText0(0, title); });
    ASSERT_EQ(page.texts.size(), 1u);
    // The midpoint of the text's measured width falls on pageCenterX, 297, at row 0's baseline of
    // 67.
    EXPECT_NEAR(page.texts[0].x + Pdf::GetTextWidth(title) / 2, 297, 1e-6);
    EXPECT_EQ(page.texts[0].y, 67);
}

// The trailing false on each call asks for no drawing. Only the last PrintText3, which leaves that
// flag at its default, draws. Its single non-empty text is black even though a suppressed call
// asked for red, so a suppressed call leaves no colour behind.
TEST(DryRun, EveryRowPrimitiveDrawsNothing) {
    DrawnPage page = DrawOne([](Pdf& pdf) {
        pdf.PrintText0(0, "表題", false);
        pdf.PrintText1(1, "ラベル", "値", true, true, false, kRed);
        pdf.PrintText2(3, "第1送信機", "増設", "001", true, true, false);
        pdf.PrintText3(4, "a", "b", "c", "d", true, true, false);
        pdf.PrintText4(5, "CI-7300", "メモ", false);
        pdf.PrintText3(6, "後", "", "", "", false, false);
    });
    ASSERT_EQ(page.texts.size(), 1u);
    EXPECT_EQ(page.texts[0].fill, kBlack);
    EXPECT_TRUE(page.lines.empty());
}

TEST(PdfText, RoundTripsUnicode) {
    // Rare kanji beyond the BMP, half-width kana, an ideographic space, a wave dash, ASCII.
    const std::string name = "𠮷野　髙橋 ｶﾅ～_x";
    DrawnPage page = DrawOne([&](Pdf& pdf) { pdf.PrintText1(1, name, "𩸽"); });
    auto texts = page.RowTexts(1);
    ASSERT_EQ(texts.size(), 2u);
    // Each text reads back exactly as it was given, including the characters beyond the BMP.
    EXPECT_EQ(texts[0].text, name);
    EXPECT_EQ(texts[1].text, "𩸽");
}

// Page geometry, row baselines and the row counter.
#include <gtest/gtest.h>

#include "draw.h"

using pelmora::Count;
using pelmora::Pdf;

// pageWidth is the span between the rules, 542 - 53. pageCenterX is half of the 595-point page
// width, rounded down. The first text column, 56, sits three points inside the left rule at 53.
TEST(PdfGeometry, DerivedValues) {
    EXPECT_EQ(Pdf::pageWidth, 489);
    EXPECT_EQ(Pdf::pageHeight, 698);
    EXPECT_EQ(Pdf::pageCenterX, 297);
    EXPECT_EQ(Pdf::maxRowsCount, 38);
    EXPECT_EQ(Pdf::LinePos, (std::array<int, 2>{53, 542}));
    EXPECT_EQ(Pdf::textPos1, (std::array<int, 2>{56, 196}));
    EXPECT_EQ(Pdf::textPos2, (std::array<int, 6>{56, 126, 196, 266, 326, 446}));
    EXPECT_EQ(Pdf::textPos3, (std::array<int, 4>{56, 196, 266, 476}));
    Pdf pdf("unused.pdf");
    EXPECT_EQ(pdf.pageNo(), 0);
    EXPECT_FALSE(pdf.finalized());
}

TEST(PdfGeometry, RowsAreDrawnAtTheirBaselines) {
    struct RowCase {
        int row;
        double baseline;
    };
    // Baselines are 67 + 18 × row, and rows past maxRowsCount are not clipped: row 2 is at 103 and
    // row 40 at 787.
    constexpr RowCase kRows[] = {{0, 67}, {1, 85}, {2, 103}, {38, 751}, {39, 769}, {40, 787}};
    for (auto c : kRows) EXPECT_EQ(Pdf::PosY(c.row), c.baseline) << c.row;

    DrawnPage page = DrawOne([&](Pdf& pdf) {
        for (auto c : kRows) pdf.PrintText1(c.row, "行" + std::to_string(c.row), "値");
    });
    for (auto c : kRows) {
        auto texts = page.RowTexts(c.row);
        ASSERT_EQ(texts.size(), 2u) << c.row;
        EXPECT_EQ(texts[0].text, "行" + std::to_string(c.row));
        EXPECT_EQ(texts[0].y, c.baseline);
        EXPECT_EQ(texts[0].x, 56);
        EXPECT_EQ(texts[1].x, 196);
    }
}

// Inc returns the new value. Set accepts a negative value, so after Set(-1) the next Inc returns
// 0.
TEST(Count, StartsIncrementsAndResets) {
    Count cnt;
    EXPECT_EQ(cnt.Get(), 0);
    EXPECT_EQ(cnt.Inc(), 1);
    EXPECT_EQ(cnt.Get(), 1);
    cnt.Set(-1);
    EXPECT_EQ(cnt.Inc(), 0);
    EXPECT_EQ(Count(5).Inc(), 6);
}

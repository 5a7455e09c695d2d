// Section frames and the unit header row's rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "draw.h"

using pelmora::Pdf;

namespace {
// Returns the x of every line on the page, sorted, and checks that each line is vertical and runs
// exactly from y1 to y2. A horizontal rule anywhere on the page fails the test, so callers pass
// pages that hold only a frame and its column rules.
std::vector<double> VerticalXs(const DrawnPage& page, double y1, double y2) {
    std::vector<double> xs;
    for (const auto& l : page.lines) {
        EXPECT_EQ(l.x1, l.x2);
        EXPECT_EQ(l.y1, y1);
        EXPECT_EQ(l.y2, y2);
        xs.push_back(l.x1);
    }
    // Sorted so that the comparison does not depend on the order the rules were drawn in.
    std::sort(xs.begin(), xs.end());
    return xs;
}
}  // namespace

// Row r spans 72 + 18(r-1) to 72 + 18r. So row 2 starts at 90, rows 1 to 3 run from 72 to 126 with
// a height of 54, and row 38 (the last of maxRowsCount) runs from 738 to 756.
TEST(DrowVerticalLine1, FramesItsRowsAndDividesLabelFromValue) {
    struct FrameCase {
        int row, rows;
        double top, height;
    };
    constexpr FrameCase kFrames[] = {{2, 1, 90, 18}, {1, 3, 72, 54}, {38, 1, 738, 18}};
    for (auto c : kFrames) {
        DrawnPage page = DrawOne([&](Pdf& pdf) { pdf.DrowVerticalLine1(c.row, c.rows); });
        ASSERT_EQ(page.rects.size(), 1u);
        const DrawnRect& r = page.rects[0];
        // The frame runs between the LinePos rules, 53 to 542, so its width is pageWidth.
        EXPECT_EQ(r.x, 53);
        EXPECT_EQ(r.w, 489);
        EXPECT_EQ(r.y, c.top);
        EXPECT_EQ(r.h, c.height);
        // The single divider sits at 193, three points left of the value column at 196.
        EXPECT_EQ(VerticalXs(page, c.top, c.top + c.height), std::vector<double>{193});
    }
}

// A row count of zero draws neither the frame nor the divider.
TEST(DrowVerticalLine1, NoRowsShowNothing) {
    DrawnPage page = DrawOne([](Pdf& pdf) { pdf.DrowVerticalLine1(4, 0); });
    EXPECT_TRUE(page.rects.empty());
    EXPECT_TRUE(page.lines.empty());
}

// Row 3 spans 108 to 126. The five rules sit three points left of each textPos2 column after the
// first; the frame's own edge at 53 serves the first column.
TEST(DrowVerticalLine2, UnitHeaderRowRules) {
    DrawnPage page = DrawOne([](Pdf& pdf) { pdf.DrowVerticalLine2(3); });
    ASSERT_EQ(page.rects.size(), 1u);
    EXPECT_EQ(page.rects[0].y, 108);
    EXPECT_EQ(page.rects[0].h, 18);
    EXPECT_EQ(VerticalXs(page, 108, 126), (std::vector<double>{123, 193, 263, 323, 443}));
}

// The four-column layout shares the two-column rule: its other columns are text positions only.
TEST(DrowVerticalLine, RulesTheRuledColumnsOfALineSet) {
    struct SetCase {
        std::span<const Pdf::Column> columns;
        std::vector<double> xs;
    };
    const SetCase kSets[] = {{Pdf::VERTICAL_LINE_1, {193}},
                             {Pdf::VERTICAL_LINE_2, {123, 193, 263, 323, 443}},
                             {Pdf::VERTICAL_LINE_3, {193}}};
    for (const auto& c : kSets) {
        // The span 90 to 126 covers rows 2 and 3, so the frame is 36 high whichever column set is
        // ruled.
        DrawnPage page = DrawOne([&](Pdf& pdf) { pdf.DrowVerticalLine(c.columns, 90, 126); });
        EXPECT_EQ(VerticalXs(page, 90, 126), c.xs);
        ASSERT_EQ(page.rects.size(), 1u);
        EXPECT_EQ(page.rects[0].h, 36);
    }
}

TEST(DrowRectangle, FrameMeetsTheRowRules) {
    // A row ruled above and below and framed around shares its edges with its rules.
    DrawnPage page = DrawOne([](Pdf& pdf) {
        pdf.PrintText1(5, "ラベル", "値", true, true);
        pdf.DrowVerticalLine1(5, 1);
        pdf.DrowRectangle(200, 200);
    });
    ASSERT_EQ(page.rects.size(), 1u);
    const DrawnRect& r = page.rects[0];
    EXPECT_TRUE(HorizontalAt(page.lines[0], r.y));
    EXPECT_TRUE(HorizontalAt(page.lines[1], r.y + r.h));
    for (const auto& l : page.lines) EXPECT_EQ(l.width, 0.5);
}

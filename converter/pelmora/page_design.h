#pragma once
// The page writer's design: the A4 page and its margins, the rows, the font, the three column
// layouts, and the values derived from them at compile time. Data only: the page writer draws by
// it and the object writer takes the page box and the font's name from it.
#include <array>
#include <climits>
#include <cstddef>

// Some C libraries (the browser build's among them) define PAGE_SIZE in <limits.h>, and a macro
// ignores namespaces and classes: it would replace the design's constant wherever the name is
// written. <limits.h> is included just above, so its guard keeps it from defining the macro again
// after this line; no file of the page writer needs the system's value.
#undef PAGE_SIZE

namespace pelmora {

// The text positions of a column layout: the first column's at the left rule, then one per column
// start, each textMargin points right of where the column starts.
template <class Column, std::size_t N>
constexpr std::array<int, N + 1> TextPositions(const std::array<Column, N>& columns, int left, int textMargin) {
    std::array<int, N + 1> positions{left + textMargin};
    for (std::size_t i = 0; i < N; ++i) positions[i + 1] = left + columns[i].x + textMargin;
    return positions;
}

struct PageDesign {
    struct Size {
        int x, y;
    };
    struct Margin {
        int top, bottom, left, right;
    };
    // A column of a layout: where it starts, in points from the left margin, and whether a vertical
    // rule stands there. Its text starts TEXT_COL_MARGIN points further right either way.
    struct Column {
        int x;
        bool ruled;
    };

    static constexpr Size PAGE_SIZE{595, 842};
    static constexpr Margin PAGE_MARGIN{72, 72, 53, 53};
    static constexpr const char* FONT_NAME = "HeiseiMin-W3";
    static constexpr int FONT_SIZE = 10;
    static constexpr int ROW_HEIGHT = 18;
    static constexpr double LINE_WIDTH = 0.5;
    static constexpr int TEXT_COL_MARGIN = 3;
    static constexpr int TEXT_ROW_MARGIN = 5;
    static constexpr int HEADER_Y = 40;
    static constexpr int FOOTER_Y = 820;

    // The line sets: the column starts of the three layouts, between the left rule (at the margin)
    // and the right rule (at the margin plus pageWidth), which every layout shares.
    // Two-column layout, the labelled rows of every form: label | value.
    static constexpr std::array<Column, 1> VERTICAL_LINE_1{{{140, true}}};
    // The unit header row of the design sheets, six ruled cells: "装置の区別" | unit number |
    // "変更の種別" | change kind | "技術基準適合証明書番号" | certification number.
    static constexpr std::array<Column, 5> VERTICAL_LINE_2{
        {{70, true}, {140, true}, {210, true}, {270, true}, {390, true}}};
    // Four-column layout, the detail rows of the design sheets and the frequency rows of the
    // statement: label | band or value | emission | power or voltage. These rows stand inside a
    // two-column frame, so only the label column is ruled; the other two are text positions alone.
    static constexpr std::array<Column, 3> VERTICAL_LINE_3{{{140, true}, {210, false}, {420, false}}};

    // Derived values, fixed by the constants above.
    static constexpr int pageWidth = PAGE_SIZE.x - PAGE_MARGIN.left - PAGE_MARGIN.right;
    static constexpr int pageHeight = PAGE_SIZE.y - PAGE_MARGIN.top - PAGE_MARGIN.bottom;
    static constexpr int pageCenterX = pageWidth / 2 + PAGE_MARGIN.left;
    // The rows of the body, 1 to maxRowsCount; row 0 lies just above it, and rows below it still
    // fit above the footer (keeping blocks on the page is the form builders' task).
    static constexpr int maxRowsCount = pageHeight / ROW_HEIGHT;
    // The left and the right rule.
    static constexpr std::array<int, 2> LinePos{PAGE_MARGIN.left, PAGE_MARGIN.left + pageWidth};
    static constexpr auto textPos1 = TextPositions(VERTICAL_LINE_1, PAGE_MARGIN.left, TEXT_COL_MARGIN);
    static constexpr auto textPos2 = TextPositions(VERTICAL_LINE_2, PAGE_MARGIN.left, TEXT_COL_MARGIN);
    static constexpr auto textPos3 = TextPositions(VERTICAL_LINE_3, PAGE_MARGIN.left, TEXT_COL_MARGIN);
};

}  // namespace pelmora

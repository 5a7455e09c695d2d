#pragma once
// The page writer: A4 pages in top-down coordinates, rows 18 points high, the HeiseiMin-W3 CID
// font, and the few primitives the form builders draw with.
#include <array>
#include <cstddef>
#include <ctime>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Color {
    double r = 0, g = 0, b = 0;
    friend bool operator==(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kRed{1, 0, 0};

namespace pelmora {
// The text positions of a column layout: the first column's at the left rule, then one per column
// start, each TEXT_COL_MARGIN points right of where the column starts.
template <class Column, std::size_t N>
constexpr std::array<int, N + 1> TextPositions(const std::array<Column, N>& columns, int left, int textMargin) {
    std::array<int, N + 1> positions{left + textMargin};
    for (std::size_t i = 0; i < N; ++i) positions[i + 1] = left + columns[i].x + textMargin;
    return positions;
}
}  // namespace pelmora

// Every drawing call draws in black unless it says otherwise: a labelled row takes its colour as an
// argument, and the unit header row shows its change kind in red. Nothing a call draws with is
// left behind for the next one.
class Pdf {
public:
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
    using Clock = std::function<std::time_t()>;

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
    static constexpr auto textPos1 = pelmora::TextPositions(VERTICAL_LINE_1, PAGE_MARGIN.left, TEXT_COL_MARGIN);
    static constexpr auto textPos2 = pelmora::TextPositions(VERTICAL_LINE_2, PAGE_MARGIN.left, TEXT_COL_MARGIN);
    static constexpr auto textPos3 = pelmora::TextPositions(VERTICAL_LINE_3, PAGE_MARGIN.left, TEXT_COL_MARGIN);

    // The time now: the clock of a real run.
    static std::time_t Now() { return std::time(nullptr); }

    // fileName is shown at the left of every header (the input path as the user gave it); clock
    // gives the time the headers show and the document's creation date (tests fix it).
    explicit Pdf(std::string outputPath, std::string fileName = "", Clock clock = Now);
    ~Pdf();
    Pdf(const Pdf&) = delete;
    Pdf& operator=(const Pdf&) = delete;

    int pageNo() const;  // pages finished

    void NewPage();
    // Footer of the last page, then the document is written to the output path through a
    // temporary file in the same folder renamed over it (std::system_error when that fails).
    // The document is finished for good: later drawing is ignored, a second call writes it again.
    void Finalize();
    // As Finalize, but returns the document instead of writing it.
    std::string FinalizeToMemory();
    bool finalized() const;

    // Width of a text in points, in the document's one font at FONT_SIZE: what right-aligned and
    // centred text is placed by, and what SplitText measures.
    static double GetTextWidth(std::string_view text);
    // Baseline of a row.
    static int PosY(int rowNo);

    // The row primitives. With printing false they draw nothing at all: a dry run, in which the
    // form builder still moves its row counter.
    // A title centred on the page.
    void PrintText0(int rowNo = 0, std::string_view text = "", bool printing = true);
    // A two-column row, label and value in `color`; its rules are black.
    void PrintText1(int rowNo = 0, std::string_view text1 = "", std::string_view text2 = "", bool upper = false,
                    bool lower = false, bool printing = true, Color color = kBlack);
    // The unit header row: unit number, change kind (red) and certification number, with their labels.
    void PrintText2(int rowNo = 0, std::string_view text1 = "", std::string_view text2 = "",
                    std::string_view text3 = "", bool upper = false, bool lower = false, bool printing = true);
    // A four-column row.
    void PrintText3(int rowNo = 0, std::string_view text1 = "", std::string_view text2 = "",
                    std::string_view text3 = "", std::string_view text4 = "", bool upper = false, bool lower = false,
                    bool printing = true);
    // A note ending at the right rule: text1, then text2 in parentheses when there is one.
    void PrintText4(int rowNo = 0, std::string_view text1 = "", std::string_view text2 = "", bool printing = true);
    void PrintHeader();
    void PrintFooter();
    // The row's upper and lower rules across the full width.
    void DrowHorizontalLine(int rowNo = 0, bool upper = false, bool lower = false);
    // The frame from the left to the right rule between y1 and y2.
    void DrowRectangle(double y1, double y2);
    // The ruled columns of a line set between y1 and y2, and the frame around them.
    void DrowVerticalLine(std::span<const Column> columns, double y1, double y2);
    // The two-column frame around rowLines rows from rowNo (none shows for 0 rows).
    void DrowVerticalLine1(int rowNo = 0, int rowLines = 1);
    // The box of the unit header row on rowNo: always one row.
    void DrowVerticalLine2(int rowNo = 0);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string outputPath_;
    std::string fileName_;
    const Clock clock;
    int pageNo_ = 0;
};

// Numbers the rows as a form builder walks down a page.
class Count {
public:
    explicit Count(int start = 0) : value_(start) {}
    int Inc() { return ++value_; }
    int Get() const { return value_; }
    void Set(int intVal) { value_ = intVal; }

private:
    int value_;
};

// Breaks a comma-separated list into lines no wider than length points; items are never cut.
std::vector<std::string> SplitText(std::string_view text, double length);

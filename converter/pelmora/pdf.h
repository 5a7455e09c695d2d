#pragma once
// The page writer: A4 pages in top-down coordinates, rows 18 points high, the HeiseiMin-W3 CID
// font, and the few primitives the form builders draw with.
#include <ctime>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "page_design.h"
#include "rare_fonts.h"

namespace pelmora {

struct Color {
    double r = 0, g = 0, b = 0;
    friend bool operator==(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kRed{1, 0, 0};

// Every drawing call draws in black unless it says otherwise: a labelled row takes its colour as an
// argument, and the unit header row shows its change kind in red. Nothing a call draws with is
// left behind for the next one. The design's constants and derived values (PageDesign) are read
// as the page writer's own: Pdf::ROW_HEIGHT, Pdf::maxRowsCount.
class Pdf : public PageDesign {
public:
    using Clock = std::function<std::time_t()>;

    // The time now: the clock of a real run.
    static std::time_t Now() { return std::time(nullptr); }

    // fileName is shown at the left of every header (the input path as the user gave it); clock
    // gives the time the headers show and the document's creation date (tests fix it).
    // rareFonts gives the fonts that rare kanji beyond the BMP are drawn from (rare_fonts.h; tests
    // give their own).
    explicit Pdf(std::string outputPath, std::string fileName = "", Clock clock = Now,
                 RareFonts::Sources rareFonts = RareFontSources);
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

}  // namespace pelmora

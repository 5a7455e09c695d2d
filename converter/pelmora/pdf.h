#pragma once
// The page writer: A4 pages in top-down coordinates, rows 18 points high, the HeiseiMin-W3 CID
// font, and the few primitives the form builders draw with.
#include <array>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Color {
    double r = 0, g = 0, b = 0;
    friend bool operator==(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kRed{1, 0, 0};

class Pdf {
public:
    struct Size {
        int x, y;
    };
    struct Margin {
        int top, bottom, left, right;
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
    static constexpr std::array<int, 1> VERTICAL_LINE_1{140};
    static constexpr std::array<int, 5> VERTICAL_LINE_2{70, 140, 210, 270, 390};
    static constexpr std::array<int, 3> VERTICAL_LINE_3{140, -210, -420};

    explicit Pdf(std::string outputPath);
    ~Pdf();
    Pdf(const Pdf&) = delete;
    Pdf& operator=(const Pdf&) = delete;

    // Derived values.
    int pageWidth, pageHeight, pageCenterX, maxRowsCount;
    std::array<int, 2> LinePos;
    std::vector<int> textPos1, textPos2, textPos3;

    std::string fileName;      // shown at the left of every header
    int pageNo = 0;            // pages finished
    Color textColor = kBlack;  // pending colour, applied by ChangeColor

    void NewPage();
    // Footer of the last page, then the document is written to the output path through a
    // temporary file in the same folder renamed over it (std::system_error when that fails).
    // The document is finished for good: later drawing is ignored, a second call writes it again.
    void Finalize();
    // As Finalize, but returns the document instead of writing it.
    std::string FinalizeToMemory();
    bool finalized() const;

    double GetTextWidth(std::string_view text) const;
    int PosY(int rowNo) const;
    void ChangeColor();

    void PrintText0(int rowNo = 0, int left = 0, std::string_view text = "");
    void PrintText1(int rowNo = 0, std::string_view text1 = "", std::string_view text2 = "", bool upper = false,
                    bool lower = false);
    void PrintText2(int rowNo = 0, std::string_view text1 = "", std::string_view text2 = "",
                    std::string_view text3 = "", bool upper = false, bool lower = false, bool printing = true);
    void PrintText3(int rowNo = 0, std::string_view text1 = "", std::string_view text2 = "",
                    std::string_view text3 = "", std::string_view text4 = "", bool upper = false, bool lower = false,
                    bool printing = true);
    void PrintText4(int rowNo = 0, std::string_view text1 = "", std::string_view text2 = "", bool printing = true);
    void PrintHeader();
    void PrintFooter();
    void DrowHorizontalLine(int rowNo = 0, bool upper = false, bool lower = false);
    void DrowRectangle(double y1, double y2);
    void DrowVerticalLine(const int* linePos, size_t count, double y1, double y2);
    void DrowVerticalLine1(int rowNo = 0, int rowLines = 1);
    void DrowVerticalLine2(int rowNo = 0, int rowLines = 1);

    // The clock of the header; tests replace it to get a fixed time.
    std::function<std::time_t()> clock = [] { return std::time(nullptr); };

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string outputPath_;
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
std::vector<std::string> SplitText(const Pdf& pFile, std::string_view text, double length);

#pragma once
// Reads a produced PDF back into what it draws, in the page writer's top-down coordinates, so
// tests can assert rows, rules and colours instead of bytes.
#include <ostream>
#include <string>
#include <vector>

#include "pdf.h"

struct DrawnText {
    double x = 0, y = 0;  // start of the baseline (left end), y downward
    std::string text;     // UTF-8
    pelmora::Color fill;
    int row() const;  // the row whose baseline is y: (y - 67) / 18
};
struct DrawnLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    pelmora::Color stroke;
    double width = 0;
};
struct DrawnRect {
    double x = 0, y = 0, w = 0, h = 0;  // top-left corner, y downward; h positive
    pelmora::Color stroke;
};
struct DrawnPage {
    std::vector<DrawnText> texts;
    std::vector<DrawnLine> lines;
    std::vector<DrawnRect> rects;
    // The texts drawn on the given row, left to right.
    std::vector<DrawnText> RowTexts(int row) const;
    // The first text equal to s, or nullptr.
    const DrawnText* FindText(const std::string& s) const;
};

// Lets test failures print colours as numbers (beside the type, where the test framework looks).
namespace pelmora {
void PrintTo(const Color& c, std::ostream* os);
}

// Parses a PDF given as bytes. Fails the calling test (via exception) when it is not a PDF.
std::vector<DrawnPage> ReadPdfContent(const std::string& pdfBytes);
std::vector<DrawnPage> ReadPdfFile(const std::string& path);

#pragma once
// Draws with a fresh page writer and reads the result back, nothing touching the disk.
#include <algorithm>
#include <functional>
#include <vector>

#include "pdf_content.h"

inline std::vector<DrawnPage> Draw(const std::function<void(pelmora::Pdf&)>& draw) {
    pelmora::Pdf pdf("/nonexistent/never-written.pdf");
    draw(pdf);
    return ReadPdfContent(pdf.FinalizeToMemory());
}

// The first (only) page, without its footer.
inline DrawnPage DrawOne(const std::function<void(pelmora::Pdf&)>& draw) {
    DrawnPage page = Draw(draw).at(0);
    // Not std::erase_if: the tests that include libqpdf's headers are C++17 under clang.
    auto footer = [](const DrawnText& t) { return t.y == pelmora::Pdf::FOOTER_Y; };
    page.texts.erase(std::remove_if(page.texts.begin(), page.texts.end(), footer), page.texts.end());
    return page;
}

inline bool HorizontalAt(const DrawnLine& l, double y) { return l.y1 == y && l.y2 == y && l.x1 == 53 && l.x2 == 542; }

#pragma once
// Metrics of the HeiseiMin-W3 CID font, generated from the font's published widths and the
// Unicode CMap (tools/gen_font_widths.py writes heiseimin_widths.cpp).
#include <cstddef>
#include <string_view>

namespace pelmora {

// A run of code points sharing one advance width, in 1/1000 em.
struct WidthRun {
    char32_t first, last;
    int width;
};

// A run of code points, first to last.
struct CodeRun {
    char32_t first, last;
};

struct FontMetrics {
    int ascent, descent, capHeight, xHeight, flags, italicAngle, stemV;
    int supplement;        // Adobe-Japan1 supplement the Unicode CMap reaches
    const char* fontBBox;  // four numbers, space separated
    int defaultWidth;
};

extern const int kHeiseiMinDefaultWidth;
extern const WidthRun kHeiseiMinWidthRuns[];
extern const std::size_t kHeiseiMinWidthRunCount;
extern const CodeRun kHeiseiMinBeyondBmpRuns[];
extern const std::size_t kHeiseiMinBeyondBmpRunCount;
extern const char* const kHeiseiMinW;
extern const FontMetrics kHeiseiMinMetrics;

// Advance width of one code point in 1/1000 em; characters the CMap lacks show CID 0, which
// has the default width.
int HeiseiMinAdvance(char32_t cp);
// Whether a code point beyond the BMP is one the CMap maps to a glyph of the collection.
bool HeiseiMinMapsBeyondBmp(char32_t cp);
// Sum of the advances of a UTF-8 text, in 1/1000 em: whole numbers, so widths add up exactly.
long HeiseiMinTextUnits(std::string_view text);

}  // namespace pelmora

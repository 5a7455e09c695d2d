#pragma once
// A TrueType font of a few simple glyphs, as a PDF embeds it: the tables a renderer needs to draw
// glyphs by index (head, hhea, maxp, hmtx, loca, glyf) and nothing else. No character map: the
// PDF maps its codes to the glyphs itself.
#include <string>
#include <vector>

#include "truetype_font.h"

namespace pelmora {

struct SubsetFont {
    std::uint16_t unitsPerEm = 1000;
    std::int16_t ascender = 0, descender = 0;
    std::vector<TrueTypeGlyph> glyphs;  // glyph 0 first, the missing glyph
};

// The font file. Every byte follows from the font's metrics and its glyphs, in their order.
std::string WriteSubset(const SubsetFont& font);

}  // namespace pelmora

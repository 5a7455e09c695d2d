#pragma once
// The PDF objects of one embedded subset of rare characters: a Type0 font with two-byte codes equal
// to the CIDs (Identity-H), its TrueType CIDFont whose CIDs are the glyphs (1 to n, the characters
// in code-point order), the descriptor, the font file, and the map back to Unicode.
#include <string>

#include "rare_fonts.h"

namespace pelmora {

struct EmbeddedFontObjects {
    std::string type0, cidFont, descriptor;
    std::string fontFile, fontFileLength;  // the stream's data, and its length before compression
    std::string toUnicode;                 // the stream's data
};

// The objects numbered first (the Type0 font, the one a page's resources name) to first + 4, in
// the order of the members above.
EmbeddedFontObjects EmbeddedFont(const RareSubset& subset, int first);

// The code of cp in the subset's font, as four hex digits; cp must be one of its glyphs.
std::string EmbeddedCode(const RareSubset& subset, char32_t cp);

}  // namespace pelmora

#pragma once
// Assembles the finished pages into a PDF file: page tree, the one font, the document
// information, compressed content streams.
#include <bitset>
#include <ctime>
#include <string>
#include <vector>

namespace pelmora {

// Resource names of the font in every page's content stream. Both are HeiseiMin-W3 in UTF-16;
// they differ only in how a reader maps the codes back to text. The first carries a map for the
// BMP characters the document draws, where some characters share a glyph and the collection's
// own map would return the wrong one (a space, an underscore, U+3000, a wave dash); readers
// cannot hold four-byte codes in such a map, so characters beyond the BMP are drawn with the
// second, which has none and lets the reader go through the collection's map, where rare kanji
// come back as themselves.
inline constexpr const char* kFontResource = "/F1";
inline constexpr const char* kFontResourceBeyondBmp = "/F2";

// The BMP characters drawn with the first font resource.
using BmpSet = std::bitset<0x10000>;

// The complete PDF for the given content streams, one per page, A4 portrait.
std::string WriteDocument(const std::vector<std::string>& pageContents, const BmpSet& drawn, std::time_t created);

}  // namespace pelmora

#pragma once
// Assembles the finished pages into a PDF file: page tree, the one font, the document
// information, compressed content streams.
#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "rare_fonts.h"

namespace pelmora {

// Resource names of the font in every page's content stream. Both are HeiseiMin-W3 in UTF-16;
// they differ in how a reader maps the codes back to text and in the width of CID 0. The first
// carries a map for the BMP characters the document draws, where some characters share a glyph
// and the collection's own map would return the wrong one (a space, an underscore, U+3000, a
// wave dash); readers cannot hold four-byte codes in such a map, so the characters beyond the BMP
// that the collection has (rare kanji such as U+20BB7) are drawn with the second, which has none
// and lets the reader go through the collection's map, where they come back as themselves.
// Characters the collection lacks are drawn with the first, as its missing glyph.
// Rare kanji that a font of ours has are drawn from an embedded subset of it instead (rare_fonts.h,
// embedded_font.h): /F3 for the first such font, /F4 for the second; a document that draws none
// has neither, and is what it was before they came.
inline constexpr const char* kFontResource = "/F1";
inline constexpr const char* kFontResourceBeyondBmp = "/F2";
// The resource name of font n: 0 /F1, 1 /F2, 2 the first embedded subset, and so on.
std::string FontResource(int n);

// The BMP characters drawn with the first font resource, one bit each.
class BmpSet {
public:
    void set(char32_t cp) { words_[cp >> 6] |= std::uint64_t{1} << (cp & 63); }
    // Calls f with every character of the set, in ascending order.
    template <class F>
    void ForEach(F f) const {
        for (unsigned w = 0; w < words_.size(); ++w)
            for (std::uint64_t bits = words_[w]; bits; bits &= bits - 1)
                f(static_cast<unsigned>(w * 64 + __builtin_ctzll(bits)));
    }

private:
    std::array<std::uint64_t, 0x10000 / 64> words_{};
};

// The complete PDF for the given content streams, one per page, A4 portrait.
// Each subset that draws any characters is embedded after the pages.
std::string WriteDocument(const std::vector<std::string>& pageContents, const BmpSet& drawn,
                          const std::vector<RareSubset>& rare, std::time_t created);

}  // namespace pelmora

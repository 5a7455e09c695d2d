#pragma once
// The glyphs of characters beyond the BMP that a document draws from embedded fonts: which font
// has a character, and the subset of each font the document needs. Characters none of the fonts
// has, or only as a glyph a subset cannot carry, are left to the named font as before.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "rare_font_source.h"
#include "truetype_font.h"

namespace pelmora {

// One font's share of the document: the characters drawn with it, in code-point order, which
// are its CIDs 1 to n.
struct RareSubset {
    std::string name;  // the source's name, without the subset tag
    std::uint16_t unitsPerEm = 1000;
    std::int16_t ascender = 0, descender = 0;
    TrueTypeGlyph missing;                     // glyph 0
    std::map<char32_t, TrueTypeGlyph> glyphs;  // what the document draws
};

class RareFonts {
public:
    // The sources are opened when first asked for a character; Sources gives them then.
    using Sources = std::vector<RareFontSource> (*)();
    explicit RareFonts(Sources sources = RareFontSources);
    ~RareFonts();

    // The font that draws cp, as an index into Subsets(); nullopt for the named font. The answer
    // for a code point never changes, and a character asked for is part of the subset.
    std::optional<std::size_t> Use(char32_t cp);
    // One entry per source that opened, in the sources' order; fonts that draw nothing have no
    // glyphs.
    const std::vector<RareSubset>& Subsets() const { return subsets_; }

private:
    void Open();

    Sources sources_;
    bool opened_ = false;
    std::vector<std::unique_ptr<TrueTypeFont>> fonts_;
    std::vector<RareSubset> subsets_;
    std::map<char32_t, std::optional<std::size_t>> answers_;
};

}  // namespace pelmora

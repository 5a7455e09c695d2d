#include "rare_fonts.h"

namespace pelmora {

RareFonts::RareFonts(Sources sources) : sources_(sources) {}
RareFonts::~RareFonts() = default;

// A font that cannot be read is passed over as if it were not there: the document is still
// written, its rare characters drawn as without the font.
void RareFonts::Open() {
    opened_ = true;
    std::vector<RareFontSource> sources;
    try {
        sources = sources_();
    } catch (const std::exception&) {
        return;
    }
    for (RareFontSource& source : sources) {
        try {
            auto font = std::make_unique<TrueTypeFont>(std::move(source.bytes));
            RareSubset subset;
            subset.name = source.name;
            subset.unitsPerEm = font->unitsPerEm();
            subset.ascender = font->ascender();
            subset.descender = font->descender();
            subset.missing = font->Glyph(0).value_or(TrueTypeGlyph{});
            fonts_.push_back(std::move(font));
            subsets_.push_back(std::move(subset));
        } catch (const FontError&) {
        }
    }
}

std::optional<std::size_t> RareFonts::Use(char32_t cp) {
    if (auto known = answers_.find(cp); known != answers_.end()) return known->second;
    if (!opened_) Open();
    std::optional<std::size_t> answer;
    for (std::size_t i = 0; i < fonts_.size() && !answer; ++i) {
        if (!fonts_[i]) continue;
        try {
            const std::uint32_t index = fonts_[i]->GlyphIndex(cp);
            if (!index) continue;
            std::optional<TrueTypeGlyph> glyph = fonts_[i]->Glyph(index);
            // The page writer lays rare characters out one em wide; a glyph of another width would
            // draw where the rest of the row does not expect it.
            if (!glyph || glyph->outline.empty() || glyph->advance != fonts_[i]->unitsPerEm()) continue;
            subsets_[i].glyphs.emplace(cp, std::move(*glyph));
            answer = i;
        } catch (const FontError&) {
            // A font that fails while being read is not asked again; what it gave is kept.
            fonts_[i].reset();
        }
    }
    answers_.emplace(cp, answer);
    return answer;
}

}  // namespace pelmora

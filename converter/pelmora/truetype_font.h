#pragma once
// Reads what drawing a few characters needs from a TrueType font: the character map, the metrics
// and the outlines of simple glyphs, each read where it lies in the file. Anything malformed is
// a FontError; the caller then draws without the font.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "font_bytes.h"

namespace pelmora {

struct FontError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One glyph as a subset carries it: its outline in the glyph table's own encoding without
// instructions (the subset carries no hinting), so the same outline gives the same bytes whatever
// file it was read from.
struct TrueTypeGlyph {
    std::string outline;  // empty for a glyph without contours
    std::int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::uint16_t advance = 0;
    std::uint16_t points = 0, contours = 0;
};

class TrueTypeFont {
public:
    // Reads the table directory and the tables every lookup needs (FontError when they are not
    // there or do not hold together).
    explicit TrueTypeFont(std::unique_ptr<FontBytes> bytes);

    std::uint16_t unitsPerEm() const { return unitsPerEm_; }
    std::int16_t ascender() const { return ascender_; }
    std::int16_t descender() const { return descender_; }

    // The glyph the character map gives the code point; 0 when it has none.
    std::uint32_t GlyphIndex(char32_t cp);
    // The glyph itself; nullopt for a composite glyph, which a subset of simple glyphs cannot
    // carry. FontError when its data is malformed.
    std::optional<TrueTypeGlyph> Glyph(std::uint32_t index);

private:
    struct Table {
        std::uint32_t offset = 0, length = 0;
    };
    std::string Bytes(std::uint64_t offset, std::size_t size);
    std::string Bytes(const Table& table, std::uint64_t offset, std::size_t size);
    void ReadCharacterMap(const Table& cmap);

    std::unique_ptr<FontBytes> bytes_;
    Table hmtx_, loca_, glyf_;
    std::uint16_t unitsPerEm_ = 0;
    std::int16_t ascender_ = 0, descender_ = 0;
    bool longOffsets_ = false;
    std::uint32_t glyphCount_ = 0, metricCount_ = 0;
    std::uint64_t groupsAt_ = 0;  // the format-12 character map's groups
    std::uint32_t groupCount_ = 0;
};

}  // namespace pelmora

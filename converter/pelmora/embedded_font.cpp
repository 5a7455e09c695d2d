/*
 * Builds the five PDF objects of one embedded subset of rare characters, numbered first to first +
 * 4, each pointing to the next by number. The font file's glyph list puts the missing glyph at
 * position 0 and then the subset's glyphs in the map's order, so glyph k is CID k. EmbeddedCode
 * and ToUnicode count positions in that same order, so the codes drawn on the page, the glyphs and
 * the text recovered from them agree.
 */
#include "embedded_font.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "truetype_subset.h"

namespace pelmora {

namespace {

// An indirect reference with generation 0: Ref(12) gives "12 0 R".
std::string Ref(int number) { return std::to_string(number) + " 0 R"; }

// Four upper-case hex digits of the low 16 bits, for example 300 gives "012C". The buffer holds
// the four digits and the terminator.
std::string Hex4(unsigned code) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "%04X", code & 0xFFFF);
    return hex;
}

// Six capital letters from the name and the characters, as subset tags are written: the same
// set gives the same tag, and different sets in one reader's cache do not meet.
std::string SubsetTag(const RareSubset& subset) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Each byte is xored into the hash and then multiplied. Each code point goes in as four bytes,
    // high byte first.
    auto mix = [&](unsigned byte) { h = (h ^ byte) * 0x100000001b3ull; };
    for (unsigned char c : subset.name) mix(c);
    for (const auto& [cp, glyph] : subset.glyphs)
        for (int shift = 24; shift >= 0; shift -= 8) mix(cp >> shift & 0xFF);
    std::string tag;
    // Six base-26 digits of the hash, lowest first, each written as a letter from A to Z.
    for (int i = 0; i < 6; ++i, h /= 26) tag += static_cast<char>('A' + h % 26);
    return tag;
}

// Font units in thousandths of an em, as PDF font dictionaries give them.
long Thousandths(long units, unsigned unitsPerEm) { return std::lround(units * 1000.0 / unitsPerEm); }

std::string ToUnicode(const RareSubset& subset) {
    std::string cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // CID 0 is the missing glyph, so the characters start at 1 and follow the same map order as
    // EmbeddedCode.
    unsigned cid = 1;
    auto it = subset.glyphs.begin();
    // The format allows at most 100 entries per block.
    for (std::size_t left = subset.glyphs.size(); left;) {
        // For example, 250 glyphs are written in blocks of 100, 100 and 50.
        const std::size_t n = std::min<std::size_t>(100, left);
        cmap += std::to_string(n) + " beginbfchar\n";
        for (std::size_t k = 0; k < n; ++k, ++it, ++cid) {
            // Each code point becomes a UTF-16 surrogate pair. U+20B9F gives v = 0x10B9F, a high
            // unit of 0xD842 and a low unit of 0xDF9F.
            const char32_t v = it->first - 0x10000;
            cmap += '<' + Hex4(cid) + "> <" + Hex4(0xD800 + (v >> 10)) + Hex4(0xDC00 + (v & 0x3FF)) + ">\n";
        }
        cmap += "endbfchar\n";
        left -= n;
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}

}  // namespace

std::string EmbeddedCode(const RareSubset& subset, char32_t cp) {
    // The character's position in the map plus one. The third character gives "0003".
    return Hex4(static_cast<unsigned>(std::distance(subset.glyphs.begin(), subset.glyphs.find(cp)) + 1));
}

EmbeddedFontObjects EmbeddedFont(const RareSubset& subset, int first) {
    // The missing glyph comes first, as glyph 0. The subset's glyphs follow as 1 to n, which is
    // what /CIDToGIDMap /Identity expects.
    SubsetFont font{subset.unitsPerEm, subset.ascender, subset.descender, {subset.missing}};
    for (const auto& [cp, glyph] : subset.glyphs) font.glyphs.push_back(glyph);
    const std::string name = "/" + SubsetTag(subset) + "+" + subset.name;
    const unsigned em = subset.unitsPerEm;

    long xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    // Glyphs without an outline are left out of the box. The first glyph with an outline sets all
    // four bounds. If no glyph has an outline, the box stays at 0 0 0 0.
    bool any = false;
    for (const TrueTypeGlyph& g : font.glyphs) {
        if (g.outline.empty()) continue;
        xMin = any ? std::min<long>(xMin, g.xMin) : g.xMin, yMin = any ? std::min<long>(yMin, g.yMin) : g.yMin;
        xMax = any ? std::max<long>(xMax, g.xMax) : g.xMax, yMax = any ? std::max<long>(yMax, g.yMax) : g.yMax;
        any = true;
    }

    EmbeddedFontObjects o;
    o.type0 = "<< /Type /Font /Subtype /Type0 /BaseFont " + name + " /Encoding /Identity-H /DescendantFonts [" +
              Ref(first + 1) + "] /ToUnicode " + Ref(first + 4) + " >>";
    // Every glyph is one em wide (RareFonts takes no other), the default width.
    o.cidFont = "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
                Ref(first + 2) + " /DW 1000 /CIDToGIDMap /Identity >>";
    // For example, an ascender of 1802 with 2048 units per em gives 880. A negative descender
    // stays negative.
    const long ascent = Thousandths(subset.ascender, em), descent = Thousandths(subset.descender, em);
    // Flags: serif, symbolic (its glyphs lie outside the standard Latin set).
    o.descriptor = "<< /Type /FontDescriptor /FontName " + name + " /Flags 6 /FontBBox [" +
                   std::to_string(Thousandths(xMin, em)) + " " + std::to_string(Thousandths(yMin, em)) + " " +
                   std::to_string(Thousandths(xMax, em)) + " " + std::to_string(Thousandths(yMax, em)) +
                   "] /ItalicAngle 0 /Ascent " + std::to_string(ascent) + " /Descent " + std::to_string(descent) +
                   " /CapHeight " + std::to_string(ascent) + " /StemV 80 /FontFile2 " + Ref(first + 3) + " >>";
    o.fontFile = WriteSubset(font);
    // The length is taken from the data before any compression.
    o.fontFileLength = std::to_string(o.fontFile.size());
    o.toUnicode = ToUnicode(subset);
    return o;
}

}  // namespace pelmora

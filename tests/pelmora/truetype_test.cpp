// The font reader, the subsetter and the choice of font for rare kanji: what a document needs is
// read right from a font, a subset is a font file that holds together, and a font that is missing
// or broken in any way leaves the document as it would be without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "font_builder.h"
#include "rare_fonts.h"
#include "truetype_font.h"
#include "truetype_subset.h"

namespace {

using fontfixture::Font;
using fontfixture::Square;
using pelmora::FontError;
using pelmora::MemoryFontBytes;
using pelmora::TrueTypeFont;

// Open hands the bytes to a MemoryFontBytes owned by the new font, so each test keeps no buffer
// alive itself; a font that does not hold together throws FontError from here, which the tests
// below catch with EXPECT_THROW.
TrueTypeFont Open(const std::string& bytes) { return TrueTypeFont(std::make_unique<MemoryFontBytes>(bytes)); }

TEST(TrueTypeFont, MapsCharactersAndHandsOutOutlinesWithoutInstructionsOrPadding) {
    TrueTypeFont font = Open(fontfixture::TwoKanji().Bytes());
    EXPECT_EQ(font.unitsPerEm(), 1000);
    EXPECT_EQ(font.ascender(), 880);
    EXPECT_EQ(font.descender(), -120);
    EXPECT_EQ(font.GlyphIndex(0x20BB7), 1u);
    EXPECT_EQ(font.GlyphIndex(0x29E3D), 2u);
    // The code points on either side of a mapped one, an ASCII letter and the last Unicode code
    // point all fall back to glyph 0.
    for (char32_t absent : {0x20BB6u, 0x20BB8u, 0x41u, 0x10FFFFu}) EXPECT_EQ(font.GlyphIndex(absent), 0u);

    const auto glyph = font.Glyph(1);
    ASSERT_TRUE(glyph);
    EXPECT_EQ(glyph->outline, fontfixture::SquareOutline(100, 900));
    // At 1000 units per em an advance of 1000 is exactly one em.
    EXPECT_EQ(glyph->advance, 1000);
    EXPECT_EQ(glyph->xMin, 100);
    EXPECT_EQ(glyph->yMax, 900);
    EXPECT_EQ(glyph->points, 4);
    EXPECT_EQ(glyph->contours, 1);
}

TEST(TrueTypeFont, CompositeAndEmptyGlyphs) {
    Font f = fontfixture::TwoKanji();
    std::string composite;
    fontfixture::Put16(composite, 0xFFFF);  // -1 contours
    // Eight zero bytes are the bounding box, which finishes the 10-byte glyph header.
    composite.append(8, '\0');
    composite += std::string("\x00\x03\x00\x01\x00\x00", 6);
    // The appended glyphs take indices 3 and 4, after the fixture's glyphs 0 to 2.
    f.glyphs.push_back({composite});
    f.glyphs.push_back({""});
    TrueTypeFont font = Open(f.Bytes());
    EXPECT_FALSE(font.Glyph(3)) << "a composite glyph cannot go into a subset of simple glyphs";
    const auto empty = font.Glyph(4);
    ASSERT_TRUE(empty);
    // A glyph with no data at all is read as an empty outline, not refused.
    EXPECT_EQ(empty->outline, "");
}

// Each case spoils one thing a reader must not trust.
struct Broken {
    const char* what;
    void (*spoil)(Font&);
    bool atOpen;  // refused when opened, else when the glyph is read
};
// Every case starts from a fresh TwoKanji font, so only the one spoiled part differs from a font
// that reads.
const Broken kBroken[] = {
    {"no glyph table", [](Font& f) { f.drop = "glyf"; }, true},
    {"no horizontal metrics", [](Font& f) { f.drop = "hmtx"; }, true},
    {"no character map beyond the BMP", [](Font& f) { f.extra["cmap"] = std::string("\0\0\0\0", 4); }, true},
    {"a character map longer than its table",
     [](Font& f) {
         std::string cmap;  // one subtable of a million groups, in a table of none
         // The cmap header: version 0 and one encoding record, for platform 3.
         fontfixture::Put16(cmap, 0), fontfixture::Put16(cmap, 1), fontfixture::Put16(cmap, 3);
         // Encoding 10 with its subtable at offset 12, where format 12 begins.
         fontfixture::Put16(cmap, 10), fontfixture::Put32(cmap, 12), fontfixture::Put16(cmap, 12);
         // Reserved, a length of 0 and language 0.
         fontfixture::Put16(cmap, 0), fontfixture::Put32(cmap, 0), fontfixture::Put32(cmap, 0);
         // The group count claims a million 12-byte groups while no group follows, so a reader
         // that trusts the count reads far past the table.
         fontfixture::Put32(cmap, 1000000);
         f.extra["cmap"] = cmap;
     },
     true},
    {"units per em of zero", [](Font& f) { f.unitsPerEm = 0; }, true},
    {"flags that run past the glyph",
     [](Font& f) {
         f.glyphs[1].data.resize(10 + 2 + 2 + 2);  // the header, the contour end, no flags at all
     },
     false},
    {"coordinates cut short", [](Font& f) { f.glyphs[1].data = Square(100, 900).substr(0, 20); }, false},
    {"a repeat past the last point",
     [](Font& f) {
         std::string& g = f.glyphs[1].data = Square(100, 900);
         // Byte 14 is the first flag: it follows the 10-byte header, one contour end and an
         // instruction length of zero; 0x09 sets on-curve and repeat, so byte 15 is read as the
         // repeat count.
         g[14] = '\x09', g[15] = '\x09';  // the first flag repeats nine more times: four points only
     },
     false},
    {"contour ends out of order",
     [](Font& f) {
         std::string g;
         // Two contours with an empty box, then contour ends 3 and 1: the second end comes before
         // the first.
         fontfixture::Put16(g, 2), g.append(8, '\0'), fontfixture::Put16(g, 3), fontfixture::Put16(g, 1);
         f.glyphs[1].data = g + std::string(2 + 4 + 16, '\x01');
     },
     false},
};

TEST(TrueTypeFont, RefusesWhatDoesNotHoldTogether) {
    for (const Broken& c : kBroken) {
        SCOPED_TRACE(c.what);
        Font f = fontfixture::TwoKanji();
        c.spoil(f);
        if (c.atOpen) {
            EXPECT_THROW(Open(f.Bytes()), FontError);
        } else {
            // A glyph fault may be caught when the font opens or when the glyph is read; either
            // way FontError must come out, and only Glyph is checked if the open succeeds.
            try {
                TrueTypeFont font = Open(f.Bytes());
                EXPECT_THROW(font.Glyph(font.GlyphIndex(0x20BB7)), FontError);
            } catch (const FontError&) {
                // refused at once: as good
            }
        }
    }
    const std::string good = fontfixture::TwoKanji().Bytes();
    // Cuts at 0, 4 and 11 fall inside the 12-byte offset table, 28 ends after the first 16-byte
    // table record, and the half cuts through the tables.
    for (std::size_t cut : {0ul, 4ul, 11ul, 12ul + 16, good.size() / 2}) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        EXPECT_THROW(
            {
                TrueTypeFont font = Open(good.substr(0, cut));
                font.Glyph(font.GlyphIndex(0x20BB7));
            },
            FontError);
    }
    // The tag OTTO marks CFF outlines, so the same bytes under that tag must be refused.
    EXPECT_THROW(Open("OTTO" + good.substr(4)), FontError) << "outlines other than TrueType's";
}

// ---- The choice of font -------------------------------------------------------------------------

std::vector<std::string> gSources;
// Each call builds a new list from gSources, named by position, so Font1 is the second entry
// whether or not the first one parses.
std::vector<pelmora::RareFontSource> HeldSources() {
    std::vector<pelmora::RareFontSource> out;
    for (std::size_t i = 0; i < gSources.size(); ++i)
        out.push_back({"Font" + std::to_string(i), std::make_unique<MemoryFontBytes>(gSources[i])});
    return out;
}

TEST(RareFonts, TakesEachCharacterFromTheFirstFontThatDrawsItOneEmWide) {
    Font narrow = fontfixture::TwoKanji();
    narrow.glyphs[2].advance = 500;  // U+29E3D half an em: not laid out as the page writer does
    Font second = fontfixture::TwoKanji();
    second.characters[0x2000B] = 1;
    gSources = {"not a font at all", narrow.Bytes(), second.Bytes()};
    pelmora::RareFonts fonts(HeldSources);
    // The number returned indexes Subsets(), not gSources: the garbage source never opens, so the
    // narrow font, Font1, is subset 0.
    EXPECT_EQ(fonts.Use(0x20BB7), 0u) << "the first font that opened";
    // The narrow font maps U+29E3D but draws it half an em, so the search goes on to the second
    // font.
    EXPECT_EQ(fonts.Use(0x29E3D), 1u);
    EXPECT_EQ(fonts.Use(0x2000B), 1u);
    EXPECT_EQ(fonts.Use(0x2A6B2), std::nullopt) << "in no font: the named font draws it";
    EXPECT_EQ(fonts.Use(0x20BB7), 0u) << "the same answer every time";
    ASSERT_EQ(fonts.Subsets().size(), 2u) << "the garbage source is left out";
    EXPECT_EQ(fonts.Subsets()[0].name, "Font1");
    // Only U+20BB7 is counted here; the missing glyph is kept apart in the missing field.
    EXPECT_EQ(fonts.Subsets()[0].glyphs.size(), 1u);
    EXPECT_EQ(fonts.Subsets()[1].glyphs.size(), 2u);
    // The missing glyph comes from the same font as the subset's other glyphs.
    EXPECT_EQ(fonts.Subsets()[1].missing.outline, fontfixture::SquareOutline(0, 500));
}

TEST(RareFonts, AFontThatBreaksWhileReadIsNotAskedAgainAndNothingThrows) {
    Font broken = fontfixture::TwoKanji();
    broken.glyphs[1].data = Square(100, 900).substr(0, 20);
    gSources = {broken.Bytes(), fontfixture::TwoKanji().Bytes()};
    pelmora::RareFonts fonts(HeldSources);
    // Reading glyph 1 of the first font throws FontError inside Use, which Use does not let out,
    // and the answer comes from the second font.
    EXPECT_EQ(fonts.Use(0x20BB7), 1u);
    // Glyph 2 of the first font is intact, so only the earlier failure explains why it is not
    // used.
    EXPECT_EQ(fonts.Use(0x29E3D), 1u) << "the broken font is passed over from then on";

    gSources = {};
    pelmora::RareFonts none(HeldSources);
    EXPECT_EQ(none.Use(0x20BB7), std::nullopt);
    // A source function that throws gives the same nullopt as an empty list, with nothing thrown
    // out of Use.
    pelmora::RareFonts throwing([]() -> std::vector<pelmora::RareFontSource> { throw std::runtime_error("gone"); });
    EXPECT_EQ(throwing.Use(0x20BB7), std::nullopt);
}

// ---- The subset -----------------------------------------------------------------------------------

std::uint32_t U32(const std::string& b, std::size_t at) {
    // Reads four bytes at at as one big-endian value; the caller keeps at + 4 within b.
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

TEST(TrueTypeSubset, IsAFontOfTheSixTablesWithTheirChecksumsAndTheGlyphsInOrder) {
    TrueTypeFont source = Open(fontfixture::TwoKanji().Bytes());
    // The glyphs go in the order 0, 2, 1, so the subset follows the vector rather than the
    // source's glyph numbers.
    pelmora::SubsetFont subset{1000, 880, -120, {*source.Glyph(0), *source.Glyph(2), *source.Glyph(1)}};
    const std::string file = pelmora::WriteSubset(subset);
    // TrueType pads every table to four bytes, so the file is a whole number of 32-bit words and
    // can be summed as such.
    ASSERT_EQ(file.size() % 4, 0u);
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < file.size(); i += 4) sum += U32(file, i);
    // 0xB1B0AFBA is the TrueType checksum constant: head's adjustment field is set so the sum of
    // the whole file comes out to it.
    EXPECT_EQ(sum, 0xB1B0AFBAu) << "the whole file sums to the format's number";
    // The first table record starts at byte 12, right after the offset table.
    EXPECT_EQ(file.compare(12, 4, "glyf"), 0);
    std::string tags;
    for (int t = 0; t < 6; ++t) {
        tags += file.substr(12 + 16 * t, 4) + " ";
        // Each 16-byte record holds the tag, then the checksum at +4, the offset at +8 and the
        // length at +12.
        const std::uint32_t at = U32(file, 12 + 16 * t + 8), length = U32(file, 12 + 16 * t + 12);
        // The table is summed to its padded length: a length of 54 is read as 56.
        std::string table = file.substr(at, (length + 3) / 4 * 4);
        // The checksum of head is taken with its adjustment field, bytes 8 to 11, counted as zero.
        if (file.compare(12 + 16 * t, 4, "head") == 0) table.replace(8, 4, 4, '\0');
        std::uint32_t tableSum = 0;
        for (std::size_t i = 0; i < table.size(); i += 4) tableSum += U32(table, i);
        EXPECT_EQ(tableSum, U32(file, 12 + 16 * t + 4)) << file.substr(12 + 16 * t, 4);
    }
    // The tags must be in ascending order, as the table directory is searched by tag.
    EXPECT_EQ(tags, "glyf head hhea hmtx loca maxp ");

    EXPECT_EQ(pelmora::WriteSubset(subset), file) << "the same glyphs give the same bytes";
}

// ---- The installed font and the file made from it at build time ---------------------------------

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Both fonts must give byte-identical subsets for the same four characters, which only holds
// because WriteSubset is deterministic, as checked above.
TEST(RareFontFiles, TheBuildTimeMinchoGivesTheSameSubsetAsTheInstalledFont) {
    const std::string installed = "/usr/share/fonts/truetype/ipamj/ipamjm.ttf";
    const std::string shipped = TESSVIK_RARE_FONT_DIR "/tessvik-rare-mincho.ttf";
    // The test is skipped, not failed, when either file is absent.
    if (!std::filesystem::exists(installed) || !std::filesystem::exists(shipped))
        GTEST_SKIP() << "fonts-ipamj-mincho or the build-time font files (python3-fonttools) are missing";
    auto subsetOf = [](const std::string& path) {
        TrueTypeFont font(std::make_unique<MemoryFontBytes>(ReadFile(path)));
        pelmora::SubsetFont subset{font.unitsPerEm(), font.ascender(), font.descender(), {*font.Glyph(0)}};
        for (char32_t cp : {0x20BB7u, 0x29E3Du, 0x2000Bu, 0x2A6B2u}) {
            const std::uint32_t index = font.GlyphIndex(cp);
            EXPECT_NE(index, 0u) << std::hex << static_cast<unsigned>(cp);
            // A character the font lacks fails the EXPECT_NE above and is left out, rather than
            // adding glyph 0 a second time.
            if (index) subset.glyphs.push_back(*font.Glyph(index));
        }
        return pelmora::WriteSubset(subset);
    };
    EXPECT_EQ(subsetOf(installed), subsetOf(shipped));
}

}  // namespace

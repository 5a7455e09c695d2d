#pragma once
// Small TrueType files assembled table by table, so that a test can give a reader exactly the
// fault it means: a glyph table of hand-written outlines, a format-12 character map, and the
// metrics around them. Checksums are left at zero: the reader does not check them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fontfixture {

inline void Put16(std::string& out, unsigned v) {
    out += static_cast<char>(v >> 8 & 0xFF);
    out += static_cast<char>(v & 0xFF);
}
inline void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v >> 16);
    Put16(out, v & 0xFFFF);
}

// A square outline from (lo, lo) to (hi, hi): one contour of four on-curve points with two-byte
// coordinates, carrying `instructions` bytes of instructions and `padding` bytes after its last
// coordinate, as fonts often do.
inline std::string Square(int lo, int hi, int instructions = 0, int padding = 0) {
    std::string g;
    Put16(g, 1), Put16(g, lo), Put16(g, lo), Put16(g, hi), Put16(g, hi);
    Put16(g, 3);  // the contour ends at point 3
    Put16(g, instructions);
    g.append(instructions, '\xB0');
    g.append(4, '\x01');  // on curve, two-byte x and y
    for (int d : {lo, hi - lo, 0, lo - hi}) Put16(g, static_cast<std::uint16_t>(d));
    for (int d : {lo, 0, hi - lo, 0}) Put16(g, static_cast<std::uint16_t>(d));
    g.append(padding, '\0');
    return g;
}

// The same outline as the reader hands it out: no instructions, no padding.
inline std::string SquareOutline(int lo, int hi) { return Square(lo, hi); }

struct Glyph {
    std::string data;
    unsigned advance = 1000;
};

struct Font {
    unsigned unitsPerEm = 1000;
    std::vector<Glyph> glyphs;                 // glyph 0 first
    std::map<char32_t, unsigned> characters;   // code point -> glyph
    std::map<std::string, std::string> extra;  // tables added or replacing the made ones
    std::string drop;                          // a table left out

    std::string Bytes() const {
        std::map<std::string, std::string> tables;
        std::string& head = tables["head"];
        Put32(head, 0x00010000), Put32(head, 0x00010000), Put32(head, 0), Put32(head, 0x5F0F3CF5);
        Put16(head, 0x000B), Put16(head, unitsPerEm);
        head.append(30, '\0');
        Put16(head, 1), Put16(head, 0);  // long locations
        std::string& hhea = tables["hhea"];
        Put32(hhea, 0x00010000), Put16(hhea, 880), Put16(hhea, static_cast<std::uint16_t>(-120));
        hhea.append(26, '\0');
        Put16(hhea, static_cast<unsigned>(glyphs.size()));
        std::string& maxp = tables["maxp"];
        Put32(maxp, 0x00005000), Put16(maxp, static_cast<unsigned>(glyphs.size()));
        std::string &glyf = tables["glyf"], &loca = tables["loca"], &hmtx = tables["hmtx"];
        for (const Glyph& g : glyphs) {
            Put32(loca, static_cast<std::uint32_t>(glyf.size()));
            glyf += g.data;
            Put16(hmtx, g.advance), Put16(hmtx, 0);
        }
        Put32(loca, static_cast<std::uint32_t>(glyf.size()));
        std::string& cmap = tables["cmap"];
        Put16(cmap, 0), Put16(cmap, 1), Put16(cmap, 3), Put16(cmap, 10), Put32(cmap, 12);
        Put16(cmap, 12), Put16(cmap, 0), Put32(cmap, 16 + 12 * static_cast<std::uint32_t>(characters.size()));
        Put32(cmap, 0), Put32(cmap, static_cast<std::uint32_t>(characters.size()));
        for (auto [cp, glyph] : characters) Put32(cmap, cp), Put32(cmap, cp), Put32(cmap, glyph);
        for (const auto& [tag, data] : extra) tables[tag] = data;
        tables.erase(drop);

        std::string out;
        Put32(out, 0x00010000), Put16(out, static_cast<unsigned>(tables.size())), Put16(out, 0), Put16(out, 0),
            Put16(out, 0);
        std::size_t offset = 12 + 16 * tables.size();
        std::string body;
        for (const auto& [tag, data] : tables) {
            out += tag;
            Put32(out, 0), Put32(out, static_cast<std::uint32_t>(offset + body.size()));
            Put32(out, static_cast<std::uint32_t>(data.size()));
            body += data;
            body.append((4 - body.size() % 4) % 4, '\0');
        }
        return out + body;
    }
};

// A font with a missing glyph and two rare kanji, U+20BB7 and U+29E3D.
inline Font TwoKanji() {
    Font f;
    f.glyphs = {{Square(0, 500)}, {Square(100, 900, 3, 2)}, {Square(50, 950)}};
    f.characters = {{0x20BB7, 1}, {0x29E3D, 2}};
    return f;
}

}  // namespace fontfixture

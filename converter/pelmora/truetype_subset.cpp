// The file is laid out as the format asks: the table directory sorted by tag, each table on a
// four-byte boundary with its checksum, and the head table's adjustment making the whole file sum
// to the format's magic number. Values a source font could set differently (dates, revision,
// hinting limits) are fixed, so that only the outlines and metrics decide the bytes.
#include "truetype_subset.h"

#include <algorithm>
#include <utility>

namespace pelmora {

namespace {

void Put16(std::string& out, unsigned v) {
    out += static_cast<char>(v >> 8 & 0xFF);
    out += static_cast<char>(v & 0xFF);
}
void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v >> 16);
    Put16(out, v & 0xFFFF);
}

std::uint32_t Checksum(const std::string& data) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < data.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k)
            word = word << 8 | (i + k < data.size() ? static_cast<unsigned char>(data[i + k]) : 0u);
        sum += word;
    }
    return sum;
}

}  // namespace

std::string WriteSubset(const SubsetFont& font) {
    std::int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0, minRight = 0;
    std::uint16_t maxAdvance = 0, maxPoints = 0, maxContours = 0;
    bool any = false;
    std::string glyf, loca, hmtx;
    for (const TrueTypeGlyph& g : font.glyphs) {
        Put32(loca, static_cast<std::uint32_t>(glyf.size()));
        glyf += g.outline;
        glyf.append((4 - glyf.size() % 4) % 4, '\0');
        // The left side bearing is where the outline starts: the head table's flags say so.
        Put16(hmtx, g.advance);
        Put16(hmtx, static_cast<std::uint16_t>(g.outline.empty() ? 0 : g.xMin));
        maxAdvance = std::max(maxAdvance, g.advance);
        maxPoints = std::max(maxPoints, g.points);
        maxContours = std::max(maxContours, g.contours);
        if (g.outline.empty()) continue;
        const auto right = static_cast<std::int16_t>(g.advance - g.xMax);
        if (!any) {
            xMin = g.xMin, yMin = g.yMin, xMax = g.xMax, yMax = g.yMax, minRight = right;
            any = true;
        }
        xMin = std::min(xMin, g.xMin), yMin = std::min(yMin, g.yMin);
        xMax = std::max(xMax, g.xMax), yMax = std::max(yMax, g.yMax);
        minRight = std::min(minRight, right);
    }
    Put32(loca, static_cast<std::uint32_t>(glyf.size()));
    const auto count = static_cast<std::uint16_t>(font.glyphs.size());

    std::string head;
    Put32(head, 0x00010000);  // version
    Put32(head, 0x00010000);  // font revision
    Put32(head, 0);           // checksum adjustment, set below
    Put32(head, 0x5F0F3CF5);  // magic number
    Put16(head, 0x000B);      // baseline and left side bearing at 0, whole-number scaling
    Put16(head, font.unitsPerEm);
    for (int i = 0; i < 4; ++i) Put32(head, 0);  // created, modified
    Put16(head, static_cast<std::uint16_t>(xMin)), Put16(head, static_cast<std::uint16_t>(yMin));
    Put16(head, static_cast<std::uint16_t>(xMax)), Put16(head, static_cast<std::uint16_t>(yMax));
    Put16(head, 0);  // style
    Put16(head, 8);  // smallest readable size in pixels
    Put16(head, 2);  // direction hint
    Put16(head, 1);  // long locations
    Put16(head, 0);  // glyph data format

    std::string hhea;
    Put32(hhea, 0x00010000);
    Put16(hhea, static_cast<std::uint16_t>(font.ascender)), Put16(hhea, static_cast<std::uint16_t>(font.descender));
    Put16(hhea, 0);  // line gap
    Put16(hhea, maxAdvance);
    Put16(hhea, static_cast<std::uint16_t>(xMin)), Put16(hhea, static_cast<std::uint16_t>(minRight));
    Put16(hhea, static_cast<std::uint16_t>(xMax));
    Put16(hhea, 1), Put16(hhea, 0), Put16(hhea, 0);  // upright caret
    for (int i = 0; i < 5; ++i) Put16(hhea, 0);      // reserved, metric data format
    Put16(hhea, count);

    std::string maxp;
    Put32(maxp, 0x00010000);
    Put16(maxp, count);
    Put16(maxp, maxPoints), Put16(maxp, maxContours);
    Put16(maxp, 0), Put16(maxp, 0);  // composite glyphs: none
    Put16(maxp, 1);                  // zones: no twilight zone without instructions
    for (int i = 0; i < 8; ++i) Put16(maxp, 0);

    std::pair<const char*, std::string*> tables[] = {{"glyf", &glyf}, {"head", &head}, {"hhea", &hhea},
                                                     {"hmtx", &hmtx}, {"loca", &loca}, {"maxp", &maxp}};
    const unsigned n = std::size(tables);
    std::string out;
    Put32(out, 0x00010000);
    Put16(out, n);
    Put16(out, 64), Put16(out, 2), Put16(out, n * 16 - 64);  // search range, entry selector, range shift
    std::size_t offset = 12 + 16 * n, headAt = 0;
    for (auto& [tag, data] : tables) {
        out.append(tag, 4);
        Put32(out, Checksum(*data));
        Put32(out, static_cast<std::uint32_t>(offset));
        Put32(out, static_cast<std::uint32_t>(data->size()));
        offset += (data->size() + 3) / 4 * 4;
    }
    for (auto& [tag, data] : tables) {
        if (data == &head) headAt = out.size();
        out += *data;
        out.append((4 - out.size() % 4) % 4, '\0');
    }
    const std::uint32_t adjustment = 0xB1B0AFBA - Checksum(out);
    for (int i = 0; i < 4; ++i) out[headAt + 8 + i] = static_cast<char>(adjustment >> (24 - 8 * i) & 0xFF);
    return out;
}

}  // namespace pelmora

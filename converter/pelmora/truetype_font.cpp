// The tables are found through the file's table directory and read on demand: the character map by
// a binary search over its groups, a glyph through its two location entries.
#include "truetype_font.h"

#include <map>

namespace pelmora {

namespace {

// Reads big-endian values from a string the caller has already sized with Bytes. U32 joins two
// halves, so it reads four bytes starting at at.
std::uint32_t U16(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) << 8 | static_cast<unsigned char>(b[at + 1]);
}
std::int16_t S16(const std::string& b, std::size_t at) { return static_cast<std::int16_t>(U16(b, at)); }
std::uint32_t U32(const std::string& b, std::size_t at) { return U16(b, at) << 16 | U16(b, at + 2); }

// Packs a four-letter tag big-endian, the form the table directory stores it in. For example,
// "head" becomes 0x68656164.
constexpr std::uint32_t Tag(const char (&t)[5]) {
    return std::uint32_t(t[0]) << 24 | std::uint32_t(t[1]) << 16 | std::uint32_t(t[2]) << 8 | std::uint32_t(t[3]);
}

// The flags of a glyph's points.
// No simple glyph needs more: 65,535 points of five bytes each, and as many bytes of instructions.
constexpr std::uint64_t kLargestGlyph = 1 << 20;

constexpr unsigned kXShort = 0x02, kYShort = 0x04, kRepeat = 0x08, kXSame = 0x10, kYSame = 0x20;

}  // namespace

// Every read goes through the FontBytes source, and a read it cannot fully serve throws FontError
// instead of returning short data.
std::string TrueTypeFont::Bytes(std::uint64_t offset, std::size_t size) {
    std::string out;
    if (!bytes_->Read(offset, size, out)) throw FontError("font file too short");
    return out;
}

std::string TrueTypeFont::Bytes(const Table& table, std::uint64_t offset, std::size_t size) {
    // offset is tested before length - offset is computed, so the subtraction cannot wrap. A read
    // ending exactly at the table's end still passes.
    if (offset > table.length || size > table.length - offset) throw FontError("read past a table's end");
    return Bytes(table.offset + offset, size);
}

// Reads the 12-byte header and then count directory records of 16 bytes each. A record holds the
// tag at 0, the offset at 8 and the length at 12, and the checksum at 4 is ignored. A repeated tag
// keeps the last record.
TrueTypeFont::TrueTypeFont(std::unique_ptr<FontBytes> bytes) : bytes_(std::move(bytes)) {
    const std::string header = Bytes(0, 12);
    if (U32(header, 0) != 0x00010000) throw FontError("not a TrueType font");
    const std::uint32_t count = U16(header, 4);
    const std::string directory = Bytes(12, count * 16);
    std::map<std::uint32_t, Table> tables;
    for (std::uint32_t i = 0; i < count; ++i)
        tables[U32(directory, i * 16)] = {U32(directory, i * 16 + 8), U32(directory, i * 16 + 12)};
    auto need = [&](std::uint32_t tag, std::uint32_t minLength) {
        auto it = tables.find(tag);
        if (it == tables.end() || it->second.length < minLength) throw FontError("a table is missing or short");
        return it->second;
    };
    // The minimum lengths cover the last field read from each table: unitsPerEm and
    // indexToLocFormat in head, numberOfHMetrics at 34 in hhea, and numGlyphs at 4 in maxp.
    const Table head = need(Tag("head"), 54), hhea = need(Tag("hhea"), 36), maxp = need(Tag("maxp"), 6);
    hmtx_ = need(Tag("hmtx"), 4), loca_ = need(Tag("loca"), 4), glyf_ = need(Tag("glyf"), 0);

    const std::string h = Bytes(head, 0, 54);
    unitsPerEm_ = static_cast<std::uint16_t>(U16(h, 18));
    if (unitsPerEm_ < 16 || unitsPerEm_ > 16384) throw FontError("implausible units per em");
    // indexToLocFormat 1 means 32-bit locations, and any other value is read as halved 16-bit
    // ones.
    longOffsets_ = U16(h, 50) == 1;
    const std::string hh = Bytes(hhea, 0, 36);
    ascender_ = S16(hh, 4), descender_ = S16(hh, 6);
    metricCount_ = U16(hh, 34);
    glyphCount_ = U16(Bytes(maxp, 4, 2), 0);
    // loca needs glyphCount + 1 entries because each glyph ends where the next begins. For
    // example, 100 glyphs with short offsets need 202 bytes, so a 200-byte table fails.
    if (metricCount_ == 0 || metricCount_ > glyphCount_ || hmtx_.length / 4 < metricCount_ ||
        loca_.length / (longOffsets_ ? 4 : 2) <= glyphCount_)
        throw FontError("metrics and locations do not match the glyph count");
    ReadCharacterMap(need(Tag("cmap"), 4));
}

// Only a map of the whole of Unicode (format 12) reaches beyond the BMP; the Windows one is
// preferred, the Unicode platform's taken otherwise.
void TrueTypeFont::ReadCharacterMap(const Table& cmap) {
    // Encoding records are 8 bytes: platform, encoding and subtable offset. A record replaces the
    // chosen one only when it ranks higher and its subtable is format 12, so among equal ranks the
    // first one found stays.
    const std::uint32_t count = U16(Bytes(cmap, 2, 2), 0);
    const std::string records = Bytes(cmap, 4, count * 8);
    std::uint32_t chosen = 0;
    int rank = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t platform = U16(records, i * 8), encoding = U16(records, i * 8 + 2);
        const int r = platform == 3 && encoding == 10 ? 2 : platform == 0 && (encoding == 4 || encoding == 6) ? 1 : 0;
        if (r <= rank) continue;
        const std::uint32_t offset = U32(records, i * 8 + 4);
        if (U16(Bytes(cmap, offset, 2), 0) != 12) continue;
        chosen = offset, rank = r;
    }
    if (!rank) throw FontError("no character map beyond the BMP");
    const std::string sub = Bytes(cmap, chosen, 16);
    groupCount_ = U32(sub, 12);
    // Bytes has already ensured chosen + 16 fits in the table, so this subtraction cannot wrap.
    // The groups are then 12 bytes each, stored right after the 16-byte header.
    if (groupCount_ > (cmap.length - chosen - 16) / 12) throw FontError("character map too short");
    groupsAt_ = cmap.offset + chosen + 16;
}

// Each lookup reads the groups from the source, since only their position is kept. Groups are
// expected sorted by start code, and each holds the start code, the end code and the start glyph.
std::uint32_t TrueTypeFont::GlyphIndex(char32_t cp) {
    std::uint32_t lo = 0, hi = groupCount_;
    while (lo < hi) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        const std::string g = Bytes(groupsAt_ + mid * 12ull, 12);
        if (cp < U32(g, 0)) {
            hi = mid;
        } else if (cp > U32(g, 4)) {
            lo = mid + 1;
        } else {
            // For example, a group covering 0x20000 to 0x2000F that starts at glyph 500 maps
            // 0x20003 to 503. A result past the glyph count falls back to 0, the value that also
            // means "not mapped".
            const std::uint32_t glyph = U32(g, 8) + (cp - U32(g, 0));
            return glyph < glyphCount_ ? glyph : 0;
        }
    }
    return 0;
}

std::optional<TrueTypeGlyph> TrueTypeFont::Glyph(std::uint32_t index) {
    if (index >= glyphCount_) throw FontError("no such glyph");
    TrueTypeGlyph glyph;
    // Glyphs at or beyond numberOfHMetrics reuse the advance of the last long metric.
    glyph.advance =
        static_cast<std::uint16_t>(U16(Bytes(hmtx_, 4ull * (index < metricCount_ ? index : metricCount_ - 1), 2), 0));
    std::uint64_t start, end;
    if (longOffsets_) {
        // Reads this glyph's entry together with the next one, which marks where this glyph ends.
        const std::string l = Bytes(loca_, index * 4ull, 8);
        start = U32(l, 0), end = U32(l, 4);
    } else {
        const std::string l = Bytes(loca_, index * 2ull, 4);
        // Short locations are stored halved.
        start = U16(l, 0) * 2ull, end = U16(l, 2) * 2ull;
    }
    if (end < start) throw FontError("glyph locations out of order");
    if (end - start > kLargestGlyph) throw FontError("implausibly large glyph");
    if (end == start) return glyph;  // no contours: nothing to draw
    const std::string data = Bytes(glyf_, start, static_cast<std::size_t>(end - start));
    if (data.size() < 10) throw FontError("glyph too short");
    const std::int16_t contours = S16(data, 0);
    // Composite glyphs, which have a negative contour count, are reported as nullopt, while their
    // advance and box go unused.
    if (contours < 0) return std::nullopt;
    glyph.xMin = S16(data, 2), glyph.yMin = S16(data, 4), glyph.xMax = S16(data, 6), glyph.yMax = S16(data, 8);
    if (contours == 0) return glyph;

    // Walk the points to find where the outline ends: the location table may count padding, and
    // the instructions are left out.
    std::size_t at = 10 + 2u * contours;
    // The contour end indices occupy 2 bytes each after the 10-byte header, and the instruction
    // length follows them.
    if (data.size() < at + 2) throw FontError("glyph too short");
    std::uint32_t points = 0;
    for (int c = 0; c < contours; ++c) {
        // The point count is the last contour end plus one. Ends must strictly rise, or later
        // points would be counted twice or skipped.
        const std::uint32_t last = U16(data, 10 + 2 * c) + 1;
        if (last <= points && c > 0) throw FontError("contour ends out of order");
        points = last;
    }
    if (points > 0xFFFF) throw FontError("too many points");
    const std::size_t instructions = U16(data, at);
    const std::size_t flagsAt = at + 2 + instructions;
    std::size_t pos = flagsAt, xBytes = 0, yBytes = 0;
    // A repeat flag is followed by a count byte, so one flag can stand for 1 + count points. A
    // coordinate takes 1 byte when short, 0 when the same-flag is set without short, and 2 bytes
    // otherwise.
    for (std::uint32_t p = 0; p < points;) {
        if (pos >= data.size()) throw FontError("glyph flags cut short");
        const unsigned flag = static_cast<unsigned char>(data[pos++]);
        std::uint32_t times = 1;
        if (flag & kRepeat) {
            if (pos >= data.size()) throw FontError("glyph flags cut short");
            times += static_cast<unsigned char>(data[pos++]);
        }
        if (times > points - p) throw FontError("glyph flags repeat past the last point");
        xBytes += times * (flag & kXShort ? 1 : flag & kXSame ? 0 : 2);
        yBytes += times * (flag & kYShort ? 1 : flag & kYSame ? 0 : 2);
        p += times;
    }
    const std::size_t outlineEnd = pos + xBytes + yBytes;
    if (outlineEnd > data.size()) throw FontError("glyph coordinates cut short");
    // The kept outline is the header with the contour ends, then a zero instruction length, then
    // the flags and coordinates. That is outlineEnd - instructions bytes in all, and padding after
    // the coordinates is dropped.
    glyph.outline.reserve(outlineEnd - instructions);
    glyph.outline.append(data, 0, at);
    glyph.outline.append(2, '\0');  // no instructions
    glyph.outline.append(data, flagsAt, outlineEnd - flagsAt);
    glyph.points = static_cast<std::uint16_t>(points);
    glyph.contours = static_cast<std::uint16_t>(contours);
    return glyph;
}

}  // namespace pelmora

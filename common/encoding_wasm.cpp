// The browser's C library has no iconv that knows CP932 or EUC-JP: text is decoded with tables
// read off the Linux build's iconv when the program is built (encoding_tables.h), so both builds
// take and refuse the same bytes and give the same characters.
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "ascii_case.h"
#include "encoding.h"
#include "encoding_tables.h"
#include "utf8.h"

namespace encoding {

namespace {

using Words = std::vector<std::uint16_t>;

constexpr std::uint16_t kInvalid = 0xFFFF;
constexpr std::uint16_t kNext = 0xD800;  // kNext + k: the next byte is looked up in table k
constexpr std::uint16_t kNextEnd = 0xE000;

const Table* Find(const std::string& name) {
    for (std::size_t i = 0; i < kTableCount; ++i)
        for (const char* const* n = kTables[i].names; *n; ++n)
            if (ascii::EqualNoCase(name, *n)) return &kTables[i];
    return nullptr;
}

// The tree's words, unpacked on first use (the converter has one thread): zlib, then the low and
// high bytes of the deltas. nullptr when they do not unpack, which the build's own data never do.
const Words* TreeWords(std::size_t index) {
    static std::vector<Words> unpacked(kTableCount);
    Words& words = unpacked[index];
    const Table& t = kTables[index];
    if (words.empty()) {
        std::vector<unsigned char> planes(2 * t.words);
        uLongf size = planes.size();
        if (uncompress(planes.data(), &size, t.packed, t.packedSize) != Z_OK || size != planes.size()) return nullptr;
        words.resize(t.words);
        std::uint16_t value = 0;
        for (std::size_t i = 0; i < t.words; ++i) {
            value = static_cast<std::uint16_t>(value + (planes[i] | planes[t.words + i] << 8));
            words[i] = value;
        }
    }
    return &words;
}

// The entry for byte b in table k of a tree: a character, kInvalid, or the next table.
std::uint16_t Entry(const Words& words, std::uint16_t k, unsigned char b) {
    const std::uint16_t at = words[1 + k];
    const std::uint16_t lo = words[at], hi = words[at + 1];
    return b < lo || b > hi ? kInvalid : words[at + 2 + (b - lo)];
}

bool IsNext(std::uint16_t e) { return e >= kNext && e < kNextEnd; }

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One character from pos on, advancing pos; false for bytes that are no character (also for a
// sequence cut off by the end).
bool TreeCharacter(const Words& words, std::string_view bytes, std::size_t& pos, std::string& out) {
    std::uint16_t table = 0;
    while (pos < bytes.size()) {
        const std::uint16_t e = Entry(words, table, static_cast<unsigned char>(bytes[pos++]));
        if (e == kInvalid) return false;
        if (!IsNext(e)) {
            AppendUtf8(out, e);
            return true;
        }
        table = e - kNext;
    }
    return false;
}

std::optional<std::string> DecodeTree(const Words& words, std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    for (std::size_t pos = 0; pos < bytes.size();)
        if (!TreeCharacter(words, bytes, pos, out)) return std::nullopt;
    return out;
}

// ISO-2022-JP as the C library reads it: ESC ( B ASCII, ESC ( J the JIS Roman set, ESC $ @ and
// ESC $ B the two-byte set (EUC-JP's codes less their high bits). An escape needs its three bytes
// in the text; any other ESC is a character, as are the control bytes and blank between two-byte
// codes. No byte above 0x7F is allowed, and the text may end in any set.
std::optional<std::string> DecodeIso2022Jp(const Words& euc, std::string_view bytes) {
    enum class Set { Ascii, Roman, TwoByte } set = Set::Ascii;
    std::string out;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[pos]);
        if (b == 0x1B) {
            if (bytes.size() - pos < 3) return std::nullopt;
            const std::string_view escape = bytes.substr(pos + 1, 2);
            if (escape == "(B" || escape == "(J" || escape == "$@" || escape == "$B") {
                set = escape == "(B" ? Set::Ascii : escape == "(J" ? Set::Roman : Set::TwoByte;
                pos += 3;
                continue;
            }
        }
        if (b >= 0x80) return std::nullopt;
        if (set == Set::TwoByte && b > 0x20 && b < 0x7F) {
            if (pos + 1 >= bytes.size()) return std::nullopt;
            const auto second = static_cast<unsigned char>(bytes[pos + 1]);
            if (second <= 0x20 || second >= 0x7F) return std::nullopt;
            const char code[2] = {static_cast<char>(b | 0x80), static_cast<char>(second | 0x80)};
            std::size_t at = 0;
            if (!TreeCharacter(euc, std::string_view(code, 2), at, out) || at != 2) return std::nullopt;
            pos += 2;
            continue;
        }
        if (set == Set::Roman && b == 0x5C) {
            AppendUtf8(out, 0xA5);
        } else if (set == Set::Roman && b == 0x7E) {
            AppendUtf8(out, 0x203E);
        } else {
            out += static_cast<char>(b);
        }
        ++pos;
    }
    return out;
}

}  // namespace

bool Known(const std::string& name) { return Find(name) != nullptr; }

std::optional<std::string> ToUtf8(std::string_view bytes, const std::string& name) {
    const Table* t = Find(name);
    if (!t) return std::nullopt;
    if (t->kind == Kind::Utf8) return utf8::IsValid(bytes) ? std::optional<std::string>(bytes) : std::nullopt;
    const Words* words = TreeWords(t->tree);
    if (!words) return std::nullopt;
    return t->kind == Kind::Iso2022Jp ? DecodeIso2022Jp(*words, bytes) : DecodeTree(*words, bytes);
}

}  // namespace encoding

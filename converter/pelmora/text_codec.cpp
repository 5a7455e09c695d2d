#include "text_codec.h"

namespace pelmora {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(text[pos]);
    std::size_t len;
    char32_t cp;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, cp = b0 & 0x07;
    } else {
        ++pos;
        return kReplacement;
    }
    if (pos + len > text.size()) {
        ++pos;
        return kReplacement;
    }
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(b)) {
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++pos;
        return kReplacement;
    }
    pos += len;
    return cp;
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); ++n) NextCodePoint(text, pos);
    return n;
}

std::string_view FirstCodePoints(std::string_view text, std::size_t n) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n && pos < text.size(); ++i) NextCodePoint(text, pos);
    return text.substr(0, pos);
}

std::string_view LastCodePoints(std::string_view text, std::size_t n) {
    std::size_t total = CodePointCount(text);
    if (total <= n) return text;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < total - n; ++i) NextCodePoint(text, pos);
    return text.substr(pos);
}

std::string Utf16BeHex(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 4);
    auto unit = [&](unsigned u) {
        for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 0xF];
    };
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = NextCodePoint(text, pos);
        if (cp > 0xFFFF) {
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return out;
}

std::vector<HexRun> Utf16BeRuns(std::string_view text) {
    std::vector<HexRun> runs;
    std::size_t start = 0;
    bool beyond = false;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t at = pos;
        bool b = NextCodePoint(text, pos) > 0xFFFF;
        if (at > start && b != beyond) {
            runs.push_back({beyond, Utf16BeHex(text.substr(start, at - start))});
            start = at;
        }
        beyond = b;
    }
    if (start < text.size()) runs.push_back({beyond, Utf16BeHex(text.substr(start))});
    return runs;
}

}  // namespace pelmora

/*
 * Counts, slices and re-encodes UTF-8 text one code point at a time through utf8::NextCodePoint,
 * which moves pos past one code point. The functions keep no state, so their results depend only
 * on the text and n, and a malformed byte counts as one code point throughout.
 */
#include "text_codec.h"

namespace pelmora {

std::size_t CodePointCount(std::string_view text) {
    std::size_t n = 0;
    // n is counted per step of the loop, so an empty text gives 0.
    for (std::size_t pos = 0; pos < text.size(); ++n) utf8::NextCodePoint(text, pos);
    return n;
}

std::string_view FirstCodePoints(std::string_view text, std::size_t n) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n && pos < text.size(); ++i) utf8::NextCodePoint(text, pos);
    return text.substr(0, pos);
}

std::string_view LastCodePoints(std::string_view text, std::size_t n) {
    std::size_t total = CodePointCount(text);
    if (total <= n) return text;
    std::size_t pos = 0;
    // Skips total - n code points from the front. For example, "abcd" with n = 1 skips three and
    // returns "d".
    for (std::size_t i = 0; i < total - n; ++i) utf8::NextCodePoint(text, pos);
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
        char32_t cp = utf8::NextCodePoint(text, pos);
        if (cp > 0xFFFF) {
            // U+20BB7 minus 0x10000 is 0x10BB7: its top ten bits, 0x42, give D842 and its low ten,
            // 0x3B7, give DFB7.
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return out;
}

}  // namespace pelmora

/*
 * Decodes UTF-8 one character at a time in CharacterAt, which IsValid and Repaired both build on,
 * so validation and repair agree on where each malformed byte lies.
 */
#include "utf8.h"

namespace utf8 {

Character CharacterAt(std::string_view text, std::size_t pos) {
    constexpr Character kMalformed{kReplacement, 1, false};
    const auto b0 = static_cast<unsigned char>(text[pos]);
    std::size_t len;
    char32_t cp;
    if (b0 < 0x80) return {b0, 1, true};
    // Lead bytes C0 and C1 can only start overlong two-byte forms, and F5 to FF would pass
    // U+10FFFF, so they are malformed at once.
    if (b0 >= 0xC2 && b0 <= 0xDF)
        len = 2, cp = b0 & 0x1F;
    else if (b0 >= 0xE0 && b0 <= 0xEF)
        len = 3, cp = b0 & 0x0F;
    else if (b0 >= 0xF0 && b0 <= 0xF4)
        len = 4, cp = b0 & 0x07;
    else
        return kMalformed;
    if (len > text.size() - pos) return kMalformed;
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if ((b & 0xC0) != 0x80) return kMalformed;
        cp = (cp << 6) | (b & 0x3F);
    }
    // kMin holds the smallest code point for each length: E0 80 80 decodes to 0 with length 3,
    // which is below 0x800, so it is rejected as overlong.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return kMalformed;
    return {cp, len, true};
}

bool IsValid(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        // ASCII passes byte by byte without a call: settings files are mostly ASCII.
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const Character c = CharacterAt(bytes, pos);
        if (!c.valid) return false;
        pos += c.length;
    }
    return true;
}

std::string Repaired(std::string bytes) {
    if (IsValid(bytes)) return bytes;
    std::string out;
    out.reserve(bytes.size() + 16);
    for (std::size_t pos = 0; pos < bytes.size();) {
        const Character c = CharacterAt(bytes, pos);
        if (c.valid)
            out.append(bytes, pos, c.length);
        else
            out += "\xEF\xBF\xBD";
        // A malformed byte has length 1, so decoding resumes at the very next byte.
        pos += c.length;
    }
    return out;
}

}  // namespace utf8

/*
 * Provides UTF-8 text helpers built on utf8::CharacterAt: case folding, blank trimming,
 * character-counted prefixes and integer parsing. Folding maps ASCII bytes directly and lowers
 * decoded code points by fixed offsets, re-encoding only the characters that change; undecodable
 * bytes pass through as they are. TrimBlanks walks forward by decoded characters and backward
 * through LastCharacter, stopping at the first character that is not a blank or does not decode.
 */
#include "text_rules.h"

#include <climits>
#include <cstdint>

#include "utf8.h"

namespace launcher {
namespace {

char32_t LowerOf(char32_t c) {
    // Within each folded range, capitals and small letters lie a fixed distance apart: 'A' at 0x41
    // plus 0x20 gives 'a' at 0x61; one code point inside each of the next two ranges is left out.
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c < 0x80) return c;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F) || (c >= 0xFF21 && c <= 0xFF3A))
        return c + 0x20;
    // This block of capitals has its small letters 0x50 further on, at 0x450 to 0x45F.
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Worked: 0x430 gives 0xC0|0x10 = 0xD0, then 0x80|0x30 = 0xB0.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {  // the capitals folded here all lie below U+10000
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

bool IsBlank(char32_t c) {
    switch (c) {
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case '\v':
    case '\f':
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000: return true;
    }
    // Also the run of spaces from U+2000 to U+200A.
    return c >= 0x2000 && c <= 0x200A;
}

namespace {

// The length of the character that ends the text at `end`, 0 when none decodes there.
std::size_t LastCharacter(std::string_view text, std::size_t end, char32_t& c) {
    // Tries lengths 1 to 4 backward from `end`; a decode counts only when it ends exactly at
    // `end`, so a lone continuation byte or a sequence running past `end` is never taken.
    for (std::size_t len = 1; len <= 4 && len <= end; ++len) {
        utf8::Character ch = utf8::CharacterAt(text, end - len);
        if (ch.valid && ch.length == len) {
            c = ch.codePoint;
            return len;
        }
    }
    return 0;
}

}  // namespace

std::string FoldCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        unsigned char b = static_cast<unsigned char>(text[at]);
        if (b < 0x80) {  // the common case, without decoding
            out += static_cast<char>(b >= 'A' && b <= 'Z' ? b + 0x20 : b);
            ++at;
            continue;
        }
        utf8::Character c = utf8::CharacterAt(text, at);
        // An undecodable byte sequence is copied as it stands, c.length bytes at a time.
        char32_t lower = c.valid ? LowerOf(c.codePoint) : c.codePoint;
        if (c.valid && lower != c.codePoint)
            AppendUtf8(out, lower);
        else
            out.append(text.substr(at, c.length));
        at += c.length;
    }
    return out;
}

bool EqualNoCase(std::string_view a, std::string_view b) { return a == b || FoldCase(a) == FoldCase(b); }

std::string_view TrimBlanks(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end) {
        utf8::Character c = utf8::CharacterAt(text, begin);
        if (!c.valid || !IsBlank(c.codePoint)) break;
        begin += c.length;
    }
    while (end > begin) {
        char32_t c = 0;
        std::size_t len = LastCharacter(text, end, c);
        // The test end - len < begin stops a trailing character from reaching back into text
        // already trimmed at the front.
        if (len == 0 || end - len < begin || !IsBlank(c)) break;
        end -= len;
    }
    return text.substr(begin, end - begin);
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t n = 0; at < text.size() && n < count; ++n) {
        // A character is a lead byte plus the continuation bytes after it: "é" is two bytes, so
        // FirstCharacters("éa", 1) gives both of them.
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return text.substr(0, at);
}

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

bool ParseInteger(std::string_view t, int& out) {
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    int base = 10;
    if (t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        t.remove_prefix(2);
    }
    // A bare sign, a bare "0x" or empty text is no number.
    if (t.empty()) return false;
    std::int64_t v = 0;
    for (char c : t) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return false;
        v = v * base + digit;
        // A minus sign with the magnitude INT_MAX + 1 passes the loop and becomes INT_MIN after
        // negation, while the same magnitude without the sign fails below; the 64-bit value stops
        // one digit past that bound, so it never overflows.
        if (v > std::int64_t{INT_MAX} + 1) return false;  // past what any int can be
    }
    if (negative) v = -v;
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace launcher

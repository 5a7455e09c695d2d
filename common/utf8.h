#pragma once
// Walking UTF-8 text, with one rule for bytes that are not UTF-8 everywhere: each malformed byte is
// one U+FFFD and is passed over on its own, so the text after it is still read. Overlong forms,
// surrogates and values past U+10FFFF count as malformed.
#include <cstddef>
#include <string>
#include <string_view>

namespace utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The character at pos: its code point and how many bytes it takes. A malformed byte is
// kReplacement of length 1 and not `valid`. pos must lie inside the text.
struct Character {
    char32_t codePoint;
    std::size_t length;
    bool valid;
};
Character CharacterAt(std::string_view text, std::size_t pos);

// Decodes the character at pos and advances pos past it.
inline char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    const Character c = CharacterAt(text, pos);
    pos += c.length;
    return c.codePoint;
}

// Whether the bytes are UTF-8 throughout.
bool IsValid(std::string_view bytes);

// The bytes with each malformed byte replaced by U+FFFD; valid text comes back unchanged.
std::string Repaired(std::string bytes);

}  // namespace utf8

#pragma once
// The launcher's rules for names and values in UTF-8: letter case that does not count, and the
// blanks around a value, wide ones included.
#include <cstddef>
#include <string>
#include <string_view>

namespace launcher {

// The name in lower case for comparisons without regard to case: ASCII, the Latin-1, Greek and
// Cyrillic capitals, and the full-width Latin letters Japanese input methods type. Other text
// stays as it is; bytes that are no UTF-8 stay too.
std::string FoldCase(std::string_view text);
bool EqualNoCase(std::string_view a, std::string_view b);

// The text without the blanks at either end: ASCII space, tabs and line breaks, and the Unicode
// spaces (the wide blank U+3000 of Japanese editors among them).
std::string_view TrimBlanks(std::string_view text);

// Whether the character is one of those blanks.
bool IsBlank(char32_t c);

// At most `count` characters of the text.
std::string_view FirstCharacters(std::string_view text, std::size_t count);

// Every line break replaced by a blank: a value or name with one would end its line early.
std::string OneLine(std::string text);

// Whether the text is a whole number as the settings file holds one: decimal with an optional
// sign, or hexadecimal after "0x"; false when it does not fit in an int.
bool ParseInteger(std::string_view text, int& out);

}  // namespace launcher

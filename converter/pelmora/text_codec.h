#pragma once
// UTF-8 text as the page writer needs it: code points for widths and shortening, UTF-16BE hex
// for the PDF's Unicode CMap. Code points are read by utf8::NextCodePoint: a malformed byte is
// one U+FFFD.
#include <string>
#include <string_view>

#include "utf8.h"

namespace pelmora {

// Number of code points.
std::size_t CodePointCount(std::string_view text);

// The first n code points (all when fewer), and the last n.
std::string_view FirstCodePoints(std::string_view text, std::size_t n);
std::string_view LastCodePoints(std::string_view text, std::size_t n);

// UTF-16BE as hex digits, characters outside the BMP as surrogate pairs.
std::string Utf16BeHex(std::string_view text);

}  // namespace pelmora

#pragma once
// UTF-8 text as the page writer needs it: code points for widths and shortening, UTF-16BE hex
// for the PDF's Unicode CMap. Code points are read by utf8::NextCodePoint: a malformed byte is
// one U+FFFD.
#include <string>
#include <string_view>
#include <vector>

#include "utf8.h"

namespace pelmora {

// Number of code points.
std::size_t CodePointCount(std::string_view text);

// The first n code points (all when fewer), and the last n.
std::string_view FirstCodePoints(std::string_view text, std::size_t n);
std::string_view LastCodePoints(std::string_view text, std::size_t n);

// UTF-16BE as hex digits, characters outside the BMP as surrogate pairs.
std::string Utf16BeHex(std::string_view text);

// The text cut into runs as UTF-16BE hex: a run of the characters for which second(cp) holds,
// a run of the others, and so on. The two kinds are drawn with two font resources (see
// pdf_document.h).
struct HexRun {
    bool second;
    std::string hex;
};
std::vector<HexRun> Utf16BeRuns(std::string_view text, bool (*second)(char32_t));

}  // namespace pelmora

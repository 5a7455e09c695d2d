#pragma once
// The bytes of Tessvik.ini as both programs must see them: the byte-order mark, the encoding and
// the line breaks. Each program keeps its own rules for sections and entries on top of this; if
// they decoded differently, one would write back a file the other reads as something else.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utf8.h"

namespace settingsfile {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// A settings file is text of a few hundred kilobytes at most; anything larger is not read.
inline constexpr std::size_t kMaxSettingsBytes = std::size_t{64} << 20;

// CP932 (the encoding Japanese Windows editors save in) as UTF-8; nullopt when the bytes are not
// valid CP932.
std::optional<std::string> Cp932ToUtf8(std::string_view bytes);

// The file's text as UTF-8: a leading byte-order mark skipped, then UTF-8 as it stands or, when
// the bytes are not UTF-8, CP932. nullopt when they are neither.
std::optional<std::string> DecodeSettingsText(std::string_view bytes);

// The lines of the text, split at CR LF, LF or CR; a final line break ends the last line rather
// than starting an empty one.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace settingsfile

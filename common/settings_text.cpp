/*
 * Turns the raw bytes of the settings file into UTF-8 text and splits that text into lines.
 * DecodeSettingsText tries UTF-8 first and falls back to CP932. SplitLines returns views into the
 * caller's text, so that text must outlive them.
 */
#include "settings_text.h"

#include "encoding.h"

namespace settingsfile {

std::optional<std::string> Cp932ToUtf8(std::string_view bytes) { return encoding::ToUtf8(bytes, "CP932"); }

std::optional<std::string> DecodeSettingsText(std::string_view bytes) {
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) bytes.remove_prefix(kUtf8Bom.size());
    if (utf8::IsValid(bytes)) return std::string(bytes);
    return Cp932ToUtf8(bytes);
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
        // A CR directly followed by LF is one break: "a\r\nb" gives "a" then "b", with no empty
        // line between.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++pos;
    }
    return lines;
}

}  // namespace settingsfile

/*
 * Picks the viewer windows to close before the previous PDF is overwritten. WindowsToClose cuts
 * the path to its file name and keeps each window whose title, cut to kMaxTitle characters, shows
 * that name whole and does not contain the app name. TitleShowsFile decides "whole" by decoding
 * the UTF-8 characters on either side of each match.
 */
#include "window_sweep.h"

#include "path_names.h"
#include "text_rules.h"
#include "utf8.h"

namespace launcher {
namespace {

constexpr std::u32string_view kQuotes = U"\"'\u2018\u2019\u201C\u201D\u00AB\u00BB\u300C\u300D\u300E\u300F";

bool Bounds(char32_t c) { return c == '/' || c == '\\' || IsBlank(c) || kQuotes.find(c) != std::u32string_view::npos; }

// The character that ends at `end`.
char32_t CharacterBefore(std::string_view text, std::size_t end) {
    // Steps back over at most three continuation bytes to a lead byte. If the character there does
    // not end exactly at `end`, the replacement character stands for it. Needs end > 0.
    std::size_t start = end - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && end - start < 4) --start;
    utf8::Character c = utf8::CharacterAt(text, start);
    return start + c.length == end ? c.codePoint : utf8::kReplacement;
}

}  // namespace

bool TitleShowsFile(std::string_view title, std::string_view fileName) {
    if (fileName.empty()) return false;
    // Every match is tried, one byte further each time: "a.pdf" in "xa.pdf a.pdf" fails at 1
    // (after 'x') and succeeds at 7.
    for (std::size_t at = title.find(fileName); at != std::string_view::npos; at = title.find(fileName, at + 1)) {
        std::size_t end = at + fileName.size();
        bool before = at == 0 || Bounds(CharacterBefore(title, at));
        bool after = end == title.size() || Bounds(utf8::CharacterAt(title, end).codePoint);
        if (before && after) return true;
    }
    return false;
}

std::vector<WindowId> WindowsToClose(const std::vector<TopWindow>& windows, std::string_view previousPdf,
                                     std::string_view appName) {
    std::vector<WindowId> out;
    std::string pdf = FileNamePart(previousPdf);
    if (pdf.empty()) return out;
    for (const TopWindow& w : windows) {
        std::string_view title = FirstCharacters(w.title, kMaxTitle);
        if (TitleShowsFile(title, pdf) && title.find(appName) == std::string_view::npos) out.push_back(w.id);
    }
    return out;
}

}  // namespace launcher

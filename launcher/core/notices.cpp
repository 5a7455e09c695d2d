/*
 * Turns a Notice's parts into the text and the lines a box shows, and prepares the standard error
 * box. ErrorBoxNotice takes its title from ErrorBoxTitle and puts each present part through
 * ErrorBoxText. NoticeLines breaks each part with BreakLines, so two parts never share a line.
 */
#include "notices.h"

#include "text_rules.h"

namespace launcher {

std::string NoticeText(const Notice& notice) {
    std::string text = notice.text;
    // Separators go only between parts that are present: a notice with only a detail gives the
    // detail alone, with no leading newlines.
    if (!notice.advice.empty()) text += (text.empty() ? "" : "\n") + notice.advice;
    if (!notice.detail.empty()) text += (text.empty() ? "" : "\n\n") + notice.detail;
    return text;
}

std::vector<std::string> NoticeLines(const Notice& notice, int columns) {
    std::vector<std::string> lines;
    auto add = [&](const std::string& part) {
        for (std::string& line : BreakLines(part, columns)) lines.push_back(std::move(line));
    };
    if (!notice.text.empty()) add(notice.text);
    if (!notice.advice.empty()) add(notice.advice);
    if (!notice.detail.empty()) {
        // The empty line before the detail is added only when text or advice gave lines, so a
        // notice with only a detail begins with it.
        if (!lines.empty()) lines.emplace_back();
        add(notice.detail);
    }
    return lines;
}

std::string ErrorBoxTitle(std::string_view executableFileName) {
    // For "APP.EXE" the name is "APP", and the title becomes "App". A name without "." is taken
    // whole, because find gives npos. A name that starts with "." gives an empty title.
    std::string_view name = executableFileName.substr(0, executableFileName.find('.'));
    if (name.empty()) return {};
    // The first character is kept whole, also when it takes more than one byte.
    std::size_t first = 1;
    while (first < name.size() && (static_cast<unsigned char>(name[first]) & 0xC0) == 0x80) ++first;
    return std::string(name.substr(0, first)) + FoldCase(name.substr(first));
}

std::string ErrorBoxText(std::string_view text) {
    // Text that already ends in either stop comes back unchanged, while an empty text becomes "."
    // alone.
    if (text.ends_with('.') || text.ends_with("\u3002")) return std::string(text);
    return std::string(text) + '.';
}

Notice ErrorBoxNotice(std::string_view executableFileName, Notice parts) {
    parts.kind = NoticeKind::Error;
    parts.title = ErrorBoxTitle(executableFileName);
    // An empty text still gets its full stop: the box always says something.
    if (!parts.text.empty() || parts.advice.empty()) parts.text = ErrorBoxText(parts.text);
    // Advice and detail get a stop only when present, so an empty part stays empty and NoticeText
    // and NoticeLines still skip it.
    if (!parts.advice.empty()) parts.advice = ErrorBoxText(parts.advice);
    if (!parts.detail.empty()) parts.detail = ErrorBoxText(parts.detail);
    return parts;
}

}  // namespace launcher

#pragma once
// The message boxes the core asks a window to show. A handler that fails stops and shows its
// failure in the standard error box; notices about the converter or the PDF use the "確認" box.
// A notice comes in parts, so that every window lays it out alike: what happened, what to do, and
// the program's or the system's own words after them.
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "line_breaks.h"

namespace launcher {

// A failure that ends the running handler; what() is the text for the standard error box.
struct LauncherError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class NoticeKind {
    Error,    // the standard error box: error icon, titled with the program's name
    Confirm,  // "確認" with one OK button
};

struct Notice {
    Notice() = default;
    Notice(NoticeKind kind_, std::string title_, std::string text_, std::string advice_ = {}, std::string detail_ = {})
        : kind(kind_),
          title(std::move(title_)),
          text(std::move(text_)),
          advice(std::move(advice_)),
          detail(std::move(detail_)) {}

    NoticeKind kind = NoticeKind::Error;
    std::string title;
    std::string text;    // what happened, in the user's language
    std::string advice;  // what the user can do about it; may be empty
    // What the converter or the system said, or the file concerned in double quotes as the
    // converter names it; may be empty.
    std::string detail;
    bool operator==(const Notice&) const = default;
};

// The notice's whole text, unbroken: the text, the advice, then the detail after an empty line.
std::string NoticeText(const Notice& notice);
// The same in the lines a box shows (BreakLines): each part broken on its own, so that the
// detail, a path among it, begins a line.
std::vector<std::string> NoticeLines(const Notice& notice, int columns = kBoxColumns);

// The error box's title: the executable's file name up to its first ".", first character as it
// is, the rest in lower case.
std::string ErrorBoxTitle(std::string_view executableFileName);
// The error text with "." appended unless it already ends in a full stop ("." or "。").
std::string ErrorBoxText(std::string_view text);
// The standard error box of the parts, each of them ending in a full stop.
Notice ErrorBoxNotice(std::string_view executableFileName, Notice parts);

}  // namespace launcher

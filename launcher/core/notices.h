#pragma once
// The message boxes the core asks a window to show. A handler that fails stops and shows its
// failure in the standard error box; notices about the converter or the PDF use the "確認" box.
#include <stdexcept>
#include <string>
#include <string_view>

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
    NoticeKind kind = NoticeKind::Error;
    std::string title;
    std::string text;
    bool operator==(const Notice&) const = default;
};

// The error box's title: the executable's file name up to its first ".", first character as it
// is, the rest in lower case.
std::string ErrorBoxTitle(std::string_view executableFileName);
// The error text with "." appended unless it already ends in a full stop ("." or "。").
std::string ErrorBoxText(std::string_view text);

}  // namespace launcher

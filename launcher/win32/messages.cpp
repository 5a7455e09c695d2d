#include "messages.h"

namespace {

// The notice in the lines the core breaks it into: the box's own wrapping would break Japanese
// between any two characters, and a path anywhere.
std::wstring BoxText(const launcher::Notice& notice) {
    std::string text;
    for (const std::string& line : launcher::NoticeLines(notice)) text += (text.empty() ? "" : "\n") + line;
    return W(text);
}

}  // namespace

void ShowNotice(HWND owner, const launcher::Notice& notice) {
    UINT icon = notice.kind == launcher::NoticeKind::Error ? MB_ICONERROR : MB_ICONINFORMATION;
    ::MessageBoxW(owner, BoxText(notice).c_str(), W(notice.title).c_str(), MB_OK | icon);
}

bool AskOkCancel(HWND owner, const std::string& title, const std::string& text) {
    return ::MessageBoxW(owner, W(text).c_str(), W(title).c_str(), MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1) ==
           IDOK;
}

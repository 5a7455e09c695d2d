#include "messages.h"

void ShowNotice(HWND owner, const launcher::Notice& notice) {
    UINT icon = notice.kind == launcher::NoticeKind::Error ? MB_ICONERROR : MB_ICONINFORMATION;
    ::MessageBoxW(owner, W(notice.text).c_str(), W(notice.title).c_str(), MB_OK | icon);
}

bool AskOkCancel(HWND owner, const std::string& title, const std::string& text) {
    return ::MessageBoxW(owner, W(text).c_str(), W(title).c_str(), MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1) ==
           IDOK;
}

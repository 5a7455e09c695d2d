#pragma once
// Text crosses into UTF-16 only at the Windows API, through the one pair of helpers of common/.
#include <string>
#include <string_view>

#include "win32_io.h"

inline std::wstring W(std::string_view utf8) { return win32::Widen(utf8); }
inline std::string U(std::wstring_view utf16) { return win32::Narrow(utf16); }

// A control's whole text.
inline std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

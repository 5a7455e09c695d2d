#pragma once
// The layout is designed in pixels at 96 dots per inch; each window scales it to the dots per
// inch of the monitor it stands on, and takes the system's message font at that size.
#include "win_text.h"

struct DesignRect {
    int left, top, width, height;
};

inline int Scaled(int designPixels, UINT dpi) { return ::MulDiv(designPixels, static_cast<int>(dpi), 96); }

// The system's message font (a Japanese face on Japanese Windows) for the dots per inch; the
// caller deletes it.
HFONT CreateMessageFont(UINT dpi);

// Places a child at the design rectangle, scaled.
void PlaceScaled(HWND child, DesignRect r, UINT dpi);

// The text's width in the font, "&" mnemonics left out as a label draws them.
int LabelWidth(HWND window, HFONT font, const std::wstring& text);

// The outer size of a window whose client area has the design size.
SIZE OuterSizeFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi);

/*
 * Turns the 96-dpi design into real pixels for a dpi the caller gives: the message font, a child's
 * scaled place, a label's measured width and a window's outer size.
 */
#include "dpi_layout.h"

HFONT CreateMessageFont(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    // When the per-dpi call fails, the system-dpi metrics are scaled instead: a height of -12 at a
    // system dpi of 96 becomes MulDiv(-12, 144, 96) = -18 for 144.
    if (!::SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
        // Older systems: the font at the system's dots per inch, scaled by hand.
        ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        metrics.lfMessageFont.lfHeight =
            ::MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi), static_cast<int>(::GetDpiForSystem()));
    }
    return ::CreateFontIndirectW(&metrics.lfMessageFont);
}

void PlaceScaled(HWND child, DesignRect r, UINT dpi) {
    ::SetWindowPos(child, nullptr, Scaled(r.left, dpi), Scaled(r.top, dpi), Scaled(r.width, dpi), Scaled(r.height, dpi),
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

int LabelWidth(HWND window, HFONT font, const std::wstring& text) {
    HDC dc = ::GetDC(window);
    HGDIOBJ old = ::SelectObject(dc, font);
    RECT r{0, 0, 0, 0};
    ::DrawTextW(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE);
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    return r.right - r.left;
}

SIZE OuterSizeFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi) {
    // A 400×300 client at 120 dpi becomes 500×375 before the frame is added; FALSE means no menu
    // bar.
    RECT r{0, 0, Scaled(clientWidth, dpi), Scaled(clientHeight, dpi)};
    ::AdjustWindowRectExForDpi(&r, style, FALSE, exStyle, dpi);
    return {r.right - r.left, r.bottom - r.top};
}

#pragma once
// Where the main window opens: at the remembered place while the whole window, frame and title
// bar included, lies on the primary screen; centred on it otherwise (also on a first start, when
// nothing is remembered).
#include "system.h"

namespace launcher {

// The outer window's top-left corner for the remembered `left` and `top` (-1 when absent).
// Centring truncates toward zero, also below zero for a window larger than the screen.
Point StartPosition(int left, int top, Size outer, Size screen);

}  // namespace launcher

#pragma once
// The message boxes: the core's notices, in the lines the core breaks them into, and the delete
// question. A notice is a box of our own made like a message box (a dialog, its text numbered
// 0xFFFF, OK numbered IDOK) but as wide as its longest line; both take the system's message font,
// as the windows do (dpi_layout.h).
#include <string>

#include "notices.h"
#include "win_text.h"

void ShowNotice(HWND owner, const launcher::Notice& notice);
bool AskOkCancel(HWND owner, const std::string& title, const std::string& text);

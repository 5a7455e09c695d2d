#pragma once
// The message boxes: the core's notices, in the lines the core breaks them into, and the delete
// question. The boxes are the system's message boxes, in its message font as the windows are
// (dpi_layout.h); a notice's box is widened to its longest line as it comes up.
#include <string>

#include "notices.h"
#include "win_text.h"

void ShowNotice(HWND owner, const launcher::Notice& notice);
bool AskOkCancel(HWND owner, const std::string& title, const std::string& text);

#pragma once
// The message boxes: the core's notices and the delete question.
#include <string>

#include "notices.h"
#include "win_text.h"

void ShowNotice(HWND owner, const launcher::Notice& notice);
bool AskOkCancel(HWND owner, const std::string& title, const std::string& text);

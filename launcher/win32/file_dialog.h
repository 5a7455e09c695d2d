#pragma once
// Refer's file dialog: the system's open dialog, application files only.
#include <optional>
#include <string>

#include "main_core.h"
#include "win_text.h"

std::optional<std::string> ChooseApplication(HWND owner, const launcher::DialogStart& start,
                                             launcher::Language language);

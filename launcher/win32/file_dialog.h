#pragma once
// Refer's file dialog: the system's open dialog, with the folder, name, title and filters the
// core gives.
#include <optional>
#include <string>

#include "main_core.h"
#include "win_text.h"

std::optional<std::string> ChooseApplication(HWND owner, const launcher::DialogStart& start);

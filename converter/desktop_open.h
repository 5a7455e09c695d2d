#pragma once
// The desktop's "open" action: shows a file in the application the user's desktop associates with
// its type (xdg-open on Linux desktops).
#include <string>

// Starts the opener and returns at once. Its outcome is not waited for and not reported: a missing
// viewer must not turn a finished conversion into a failure.
void OpenWithDesktop(const std::string& path);

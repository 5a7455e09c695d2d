#pragma once
// Which viewer windows to close before a conversion writes over a PDF they may hold open: those
// whose title shows the previous PDF's name, never one of ours.
#include <string>
#include <string_view>
#include <vector>

#include "system.h"

namespace launcher {

// Titles are searched in their first 99 characters, as far as the window list reads them.
constexpr std::size_t kMaxTitle = 99;

// True when the title shows the file name as a whole name: bounded on each side by the title's
// start or end, a path separator, a blank or a quote. Letter case counts.
bool TitleShowsFile(std::string_view title, std::string_view fileName);

// The windows to ask to close. `previousPdf` is the full path of the previous PDF; a title that
// contains `appName` is ours (a viewer of the scratch PDF "Orvane.pdf" stays open too).
std::vector<WindowId> WindowsToClose(const std::vector<TopWindow>& windows, std::string_view previousPdf,
                                     std::string_view appName);

}  // namespace launcher

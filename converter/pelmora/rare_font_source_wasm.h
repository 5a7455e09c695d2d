#pragma once
// The browser build: the page hands in the bytes of the files made at build time
// (kRareMinchoFile, kRareSerifFile; an empty one for a file it does not carry) before the first
// conversion that may need them.
#include <string>

#include "rare_font_source.h"

namespace pelmora {

void UseRareFontFiles(std::string mincho, std::string serif);

}  // namespace pelmora

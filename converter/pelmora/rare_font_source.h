#pragma once
// Where the glyphs of characters beyond the BMP come from, on each platform: the font files, best
// first, each under the name the PDF gives the subset drawn from it. A source that is not there
// is left out; whether a file is a usable font is for the reader to find out.
#include <memory>
#include <string>
#include <vector>

#include "font_bytes.h"

namespace pelmora {

struct RareFontSource {
    // The PostScript name of the embedded subsets, the same for the same font data everywhere.
    std::string name;
    std::unique_ptr<FontBytes> bytes;
};

// Names of the font data, which every platform's sources carry under these names.
inline constexpr const char* kRareMinchoName = "TessvikRareMincho";  // the registry Mincho
inline constexpr const char* kRareSerifName = "TessvikRareSerif";    // the wide-coverage serif

// The font files made at build time for the platforms without the installed fonts (and for the
// characters the installed Mincho lacks), as they are shipped beside the program.
inline constexpr const char* kRareMinchoFile = "tessvik-rare-mincho.ttf";
inline constexpr const char* kRareSerifFile = "tessvik-rare-serif.ttf";

std::vector<RareFontSource> RareFontSources();

}  // namespace pelmora

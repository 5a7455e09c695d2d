#pragma once
// The installation data a page carries (the settings file with the code tables, the municipality
// list, the rare-kanji fonts, the licences) as one zlib stream, packed at build time by
// pack_page.py: per file its name's length (2 bytes), the name, its size (4 bytes), the bytes,
// numbers little-endian.
#include <string>

namespace web {

// Writes every file of the pack under the folder, making the folders its names hold. Throws
// std::runtime_error for a damaged pack.
void UnpackInstallation(const std::string& packed, const std::string& folder);

}  // namespace web

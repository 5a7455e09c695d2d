#pragma once
// Names of the input and output files: which extensions are taken and the default PDF name.
#include <string>
#include <string_view>

// The converter's own data in its working folder, read at every run.
inline constexpr const char* kIniFileName = "./Tessvik.ini";
inline constexpr const char* kJichitaiFileName = "./JichitaiCode.txt";

// The extension of the name's final component: its last "." and all that follows; "" when there is
// none or when only dots stand before it (".xml" has no extension).
std::string FileExtension(std::string_view name);
// The input name with its extension replaced by ".pdf".
std::string DefaultOutputName(std::string_view inName);

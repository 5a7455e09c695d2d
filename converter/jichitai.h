#pragma once
// The municipality code list JichitaiCode.txt: local-government and nationality codes to names.
#include <string>
#include <string_view>

// Reads ./JichitaiCode.txt into the process-wide table (later lines of a code win).
void LoadJichitaiCode();
// The name of a code; "" for an empty or unknown code. Reads the list on first use.
std::string GetJichitai(std::string_view code);
// Forgets the table (tests only).
void ResetJichitaiCode();

#pragma once
// The municipality code list JichitaiCode.txt: local-government and nationality codes to names.
#include <string>
#include <string_view>

// The list is one table per process, like the run's settings copy: installation data that run
// control names once, read-only, looked up by the reader and the statement form as a formatter.
// Reads the list from path from now on (run control gives "./JichitaiCode.txt") and forgets a
// table read before. Until a path is given, every name is empty.
void UseJichitaiCode(std::string path);
// The name of a code; "" for an empty or unknown code. Reads the list on first use.
std::string GetJichitai(std::string_view code);

// Placeholder until the reader lands.
#include "jichitai.h"

void LoadJichitaiCode() {}
std::string GetJichitai(std::string_view) { return ""; }
void ResetJichitaiCode() {}

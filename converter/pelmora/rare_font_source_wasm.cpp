// The browser: the page carries the two files made at build time and hands their bytes in.
#include "rare_font_source_wasm.h"

namespace pelmora {

namespace {
std::string& Held(int which) {
    static std::string files[2];
    return files[which];
}
}  // namespace

void UseRareFontFiles(std::string mincho, std::string serif) {
    Held(0) = std::move(mincho);
    Held(1) = std::move(serif);
}

std::vector<RareFontSource> RareFontSources() {
    std::vector<RareFontSource> sources;
    if (!Held(0).empty()) sources.push_back({kRareMinchoName, std::make_unique<MemoryFontBytes>(Held(0))});
    if (!Held(1).empty()) sources.push_back({kRareSerifName, std::make_unique<MemoryFontBytes>(Held(1))});
    return sources;
}

}  // namespace pelmora

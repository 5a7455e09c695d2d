// Windows ships no Mincho with these characters by default: both fonts are the files made at build
// time, in the folder fonts beside the program. They are small, so each is read whole.
#include <windows.h>

#include "file_paths.h"
#include "file_read.h"
#include "rare_font_source.h"
#include "win32_io.h"

namespace pelmora {

namespace {

constexpr std::size_t kLargestShippedFont = 16u << 20;

std::string ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return "";
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    return files::FolderOf(win32::Narrow(path));
}

}  // namespace

std::vector<RareFontSource> RareFontSources() {
    std::vector<RareFontSource> sources;
    const std::string fonts = ProgramFolder() + "\\fonts\\";
    for (auto [name, file] : {std::pair{kRareMinchoName, kRareMinchoFile}, std::pair{kRareSerifName, kRareSerifFile}})
        if (auto bytes = files::ReadAll(fonts + file, kLargestShippedFont))
            sources.push_back({name, std::make_unique<MemoryFontBytes>(std::move(*bytes))});
    return sources;
}

}  // namespace pelmora

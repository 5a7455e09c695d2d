// The converter's entry for a page: run control's three steps, called from JavaScript one by one
// on the files of the page's own file system (in memory), without a command line. The page
// writes ./Tessvik.ini, ./JichitaiCode.txt and the input first, and reads the PDF, the settings
// file and the report line (standard output) afterwards, as the launcher does on the desktop.
// The rare-kanji font files it carries it hands in once, by their names in that file system.
// Each returns 1 when the run may go on, 0 when it must end (what went wrong is on standard
// error), as the command line's exit status says.
#include <emscripten/emscripten.h>

#include <exception>
#include <optional>
#include <string>

#include "file_read.h"
#include "rare_font_source_wasm.h"
#include "report_line.h"
#include "run_control.h"

namespace {

template <typename Step>
int Guarded(Step step) {
    try {
        return step() ? 1 : 0;
    } catch (const std::exception& e) {
        PrintText(stderr, std::string("Tessvik: ") + e.what() + "\n");
        return 0;
    }
}

}  // namespace

extern "C" {

// The files made at build time (tessvik-rare-mincho.ttf, tessvik-rare-serif.ttf); "" for one the
// page does not carry. 0 when a named file cannot be read.
EMSCRIPTEN_KEEPALIVE int tessvik_use_rare_fonts(const char* minchoFile, const char* serifFile) {
    return Guarded([&] {
        auto read = [](const std::string& name) -> std::optional<std::string> {
            if (name.empty()) return std::string();
            return files::ReadIfExists(name, std::size_t{64} << 20);
        };
        std::optional<std::string> mincho = read(minchoFile), serif = read(serifFile);
        if (!mincho || !serif) return false;
        pelmora::UseRareFontFiles(std::move(*mincho), std::move(*serif));
        return true;
    });
}

EMSCRIPTEN_KEEPALIVE int tessvik_load_settings() {
    return Guarded([] { return LoadRunSettings(); });
}

// outFileName "" gives the PDF beside the input, as without -o.
EMSCRIPTEN_KEEPALIVE int tessvik_convert(const char* inFileName, const char* outFileName) {
    return Guarded([&] { return ConvertAndReport(inFileName, outFileName); });
}

EMSCRIPTEN_KEEPALIVE int tessvik_save_settings() {
    return Guarded([] { return SaveRunSettings(); });
}
}

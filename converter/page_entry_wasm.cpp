// The converter's entry for a page: run control's three steps, called from JavaScript one by one
// on the files of the page's own file system (in memory), without a command line. The page
// writes ./Tessvik.ini, ./JichitaiCode.txt and the input first, and reads the PDF, the settings
// file and the report line (standard output) afterwards, as the launcher does on the desktop.
// Each returns 1 when the run may go on, 0 when it must end (what went wrong is on standard
// error), as the command line's exit status says.
#include <emscripten/emscripten.h>

#include <exception>
#include <string>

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

// The command line under node (the browser build's tests run it as they run the Linux binary): as
// main_posix.cpp, with the rare-kanji font files read from fonts/ beside the program, where a
// build or a folder install keeps them; the browser build has no installed fonts to read in place.
#include <string>
#include <system_error>

#include "command_line.h"
#include "file_read.h"
#include "rare_font_source_wasm.h"

namespace {

// A file missing or unreadable is no font: rare kanji are then drawn with the named font.
std::string FontBeside(const std::string& program, const char* file) {
    const size_t slash = program.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : program.substr(0, slash);
    try {
        return files::ReadIfExists(folder + "/fonts/" + file, std::size_t{64} << 20).value_or("");
    } catch (const std::system_error&) {
        return "";
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 0 && argv[0] ? argv[0] : "";
    pelmora::UseRareFontFiles(FontBeside(program, pelmora::kRareMinchoFile),
                              FontBeside(program, pelmora::kRareSerifFile));
    return RunTessvik(argc, argv);
}

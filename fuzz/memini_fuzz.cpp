// The launcher's settings reader on arbitrary bytes. It reads anything; what it writes back must
// read again to the same file, and a model table that loads must save into a section that loads
// again, or the user could not open the table after saving it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "memini.h"
#include "model_table.h"
#include "notices.h"

namespace {

// The section names of a written file: its header lines ("[name]" alone on a line).
std::vector<std::string> SectionNames(const std::string& written) {
    std::vector<std::string> names;
    std::size_t at = 3;  // after the byte-order mark
    while (at < written.size()) {
        std::size_t end = written.find("\r\n", at);
        if (end == std::string::npos) end = written.size();
        std::string line = written.substr(at, end - at);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
            names.push_back(line.substr(1, line.size() - 2));
        at = end + 2;
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace launcher;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::optional<TMemIniFile> read = TMemIniFile::FromBytes(bytes);
    if (!read) return 0;  // neither UTF-8 nor CP932: the launcher never writes such a file
    TMemIniFile& ini = *read;

    // What the window reads at start.
    (void)ini.ReadInteger("main", "top", -1);
    (void)ini.ReadBool("main", "PDFOut", true);
    (void)ini.ReadString("main", "filename", "");

    const std::string written = ini.ToBytes();
    std::optional<TMemIniFile> again = TMemIniFile::FromBytes(written);
    if (!again || again->ToBytes() != written) std::abort();

    // A few sections are enough to learn from; saving each copies the whole file.
    std::vector<std::string> licenses = SectionNames(written);
    if (licenses.size() > 8) licenses.resize(8);
    for (const std::string& license : licenses) {
        std::vector<ModelRow> rows;
        try {
            rows = ReadModelSection(ini, license);
        } catch (const LauncherError&) {
            continue;  // the user is told which key to correct
        }
        TMemIniFile saved = ini;
        WriteModelSection(saved, license, rows);
        const std::string savedBytes = saved.ToBytes();
        std::optional<TMemIniFile> rereadOrNot = TMemIniFile::FromBytes(savedBytes);
        if (!rereadOrNot || rereadOrNot->ToBytes() != savedBytes) std::abort();
        try {
            (void)ReadModelSection(*rereadOrNot, license);
        } catch (const LauncherError&) {
            std::abort();  // a saved table that can no longer be opened
        }
    }
    return 0;
}

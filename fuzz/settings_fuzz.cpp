// The converter's settings reader on arbitrary bytes. A file is either refused with a
// SettingsError (the run then leaves it alone) or read; what the converter then writes back,
// including a value it records from a file name or a document, must read again to the very same
// settings, or the next run would refuse the file or read other code tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings.h"

namespace {

std::string_view WithoutBlanksAround(std::string_view s) {
    // The format keeps no blanks around a value, and a line break becomes a blank; the check
    // compares what can be kept.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Settings settings;
    try {
        settings = Settings::FromBytes(bytes);
    } catch (const SettingsError&) {
        return 0;
    }
    // What a run records: the input name as given, which may be any bytes at all.
    settings.RemoveSection("ERROR");
    settings.Set("main", "fileName", WithoutBlanksAround(bytes.substr(0, 80)));
    settings.Set("ERROR", "Message", "The form of input file is different.");

    const std::string written = settings.Serialize();
    Settings again;
    try {
        again = Settings::FromBytes(written);
    } catch (const SettingsError&) {
        std::abort();  // the converter wrote a file it cannot read
    }
    if (again.Serialize() != written) std::abort();  // a value or a table changed on the way
    return 0;
}

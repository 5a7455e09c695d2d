// The whole conversion, document bytes to PDF bytes, with the delivered settings: reader, forms
// and page writer in memory. Every input must end in a finished PDF or in error 5 or 6; any other
// exception, a crash, a hang or a leak is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include "conversion.h"
#include "jichitai.h"
#include "settings.h"

namespace {

Settings g_delivered;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The delivered municipality list and code tables, as in a real run.
    UseJichitaiCode(TESSVIK_DATA_DIR "/JichitaiCode.txt");
    std::ifstream in(TESSVIK_DATA_DIR "/Tessvik.ini", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    g_delivered = Settings::FromBytes(bytes.str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ConfigReset(g_delivered);
    const Conversion result = ConvertDocument(bytes, bytes.substr(0, 4) == "PK\x03\x04" ? ".zip" : ".xml");
    if (!result.outcome.error) {
        if (result.pdf.compare(0, 5, "%PDF-") != 0) std::abort();  // success without a PDF
        return 0;
    }
    switch (*result.outcome.error) {
    case ErrorNumber::FormDifferent:
    case ErrorNumber::NoApplicationInZip:
        if (!result.pdf.empty()) std::abort();
        break;
    default: std::abort();
    }
    return 0;
}

// The choice of the application member of a ZIP archive on arbitrary bytes: the member comes out
// within the size cap, or the archive is refused with error 5 (unreadable) or 6 (no member).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "document.h"
#include "tessvik_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        if (ZipMemberFromBytes(bytes).size() > kMaxDocumentBytes) std::abort();
    } catch (const TessvikError& e) {
        if (e.no != ErrorNumber::FormDifferent && e.no != ErrorNumber::NoApplicationInZip) std::abort();
    }
    return 0;
}

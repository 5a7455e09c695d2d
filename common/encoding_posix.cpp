/*
 * Converts text to UTF-8 through iconv. Open wraps a converter so it is closed on every return,
 * Known only tries to open one, and ToUtf8 feeds all the input through, grows the output on E2BIG,
 * then ends with a flushing round.
 */
#include "encoding.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace encoding {

namespace {

struct IconvClose {
    void operator()(iconv_t cd) const { iconv_close(cd); }
};
using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvClose>;

Converter Open(const std::string& name) {
    iconv_t cd = iconv_open("UTF-8", name.c_str());
    // iconv_open signals failure with (iconv_t)-1, which becomes null so the deleter never closes
    // it.
    return Converter(cd == reinterpret_cast<iconv_t>(-1) ? nullptr : cd);
}

}  // namespace

bool Known(const std::string& name) { return Open(name) != nullptr; }

std::optional<std::string> ToUtf8(std::string_view bytes, const std::string& name) {
    Converter cd = Open(name);
    if (!cd) return std::nullopt;
    std::string out;
    out.resize(bytes.size() * 2 + 16);  // grown below when the text needs more
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    size_t done = 0;
    // Once all input is taken, a round without input ends a shift sequence of a stateful encoding.
    for (bool flushing = false;;) {
        char* dst = out.data() + done;
        size_t outLeft = out.size() - done;
        size_t rc = flushing ? iconv(cd.get(), nullptr, nullptr, &dst, &outLeft)
                             : iconv(cd.get(), &in, &inLeft, &dst, &outLeft);
        // The offset is taken from what is left, so it survives the resize and the next round
        // resumes there.
        done = out.size() - outLeft;
        if (rc == static_cast<size_t>(-1)) {
            // Any other error, such as an invalid or cut-off sequence, means the bytes are not
            // text of that encoding.
            if (errno != E2BIG) return std::nullopt;
            // Doubling: 10 input bytes start with 36 bytes of room, then 72.
            out.resize(out.size() * 2);
        } else if (!flushing) {
            flushing = true;
        } else {
            break;
        }
    }
    out.resize(done);
    return out;
}

}  // namespace encoding

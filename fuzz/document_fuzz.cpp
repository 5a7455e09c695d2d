// The document loader on the bytes of a ZIP member: encoding declaration, transcoding, expat and
// the element tree. A document either loads into a tree within the limits, with every element
// linked to its parent, or is refused with error 5.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "document.h"
#include "tessvik_error.h"
#include "xmlpath.h"

namespace {

// Counts the elements below and at node, checking the links and the depth on the way.
std::size_t Check(XmlNode node, int depth) {
    if (depth > kMaxDepth) std::abort();
    std::size_t count = 1;
    for (XmlNode child = node->firstChild; child; child = child->nextSibling) {
        if (child->parent != node || child->ns != node->ns) std::abort();
        count += Check(child, depth + 1);
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        XmlDocument doc = ParseZipMember(bytes);
        if (!doc.root() || doc.root()->parent) std::abort();
        if (Check(doc.root(), 1) > kMaxElements) std::abort();
        // What every conversion looks up first.
        (void)TextOr(doc.root(), "m:構成管理情報/m:管理情報/m:手続情報/m:手続ID");
    } catch (const TessvikError& e) {
        if (e.no != ErrorNumber::FormDifferent) std::abort();
    }
    return 0;
}

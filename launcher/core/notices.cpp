#include "notices.h"

#include "text_rules.h"

namespace launcher {

std::string ErrorBoxTitle(std::string_view executableFileName) {
    std::string_view name = executableFileName.substr(0, executableFileName.find('.'));
    if (name.empty()) return {};
    // The first character is kept whole, also when it takes more than one byte.
    std::size_t first = 1;
    while (first < name.size() && (static_cast<unsigned char>(name[first]) & 0xC0) == 0x80) ++first;
    return std::string(name.substr(0, first)) + FoldCase(name.substr(first));
}

std::string ErrorBoxText(std::string_view text) {
    if (text.ends_with('.') || text.ends_with("\u3002")) return std::string(text);
    return std::string(text) + '.';
}

}  // namespace launcher

// Breaking comma-separated lists into lines of a given width.
#include "heiseimin_widths.h"
#include "pdf.h"

std::vector<std::string> SplitText(const Pdf& pFile, std::string_view text, double length) {
    (void)pFile;  // one font for the whole document: its widths are the table's
    std::vector<std::string> result;
    // The line carries a leading "," that is measured but never output: the width tested is
    // then exactly that of the line the item would produce, items joined by ",".
    std::string line;
    long lineUnits = 0;
    const long comma = pelmora::HeiseiMinTextUnits(",");
    auto units = [](long u) { return u * Pdf::FONT_SIZE / 1000.0; };
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(',', start);
        std::string_view item = text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        const long itemUnits = pelmora::HeiseiMinTextUnits(item);
        if (units(lineUnits + itemUnits) <= length) {
            line += ',';
            line += item;
            lineUnits += comma + itemUnits;
        } else {
            // Items are never cut: an item wider than the limit stands on a line of its own.
            result.push_back(line.empty() ? std::string() : line.substr(1));
            line = "," + std::string(item);
            lineUnits = comma + itemUnits;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (!line.empty()) result.push_back(line.substr(1));
    return result;
}

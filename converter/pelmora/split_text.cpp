// Breaking comma-separated lists into lines of a given width.
#include "heiseimin_widths.h"
#include "pdf.h"

namespace pelmora {
namespace {

// Widths as Pdf::GetTextWidth gives them, from the font's whole thousandths of the font size, which
// are summed as such so that widths add up exactly.
double Points(long units) { return units * Pdf::FONT_SIZE / 1000.0; }

}  // namespace

std::vector<std::string> SplitText(std::string_view text, double length) {
    std::vector<std::string> result;
    // The line carries a leading "," that is measured but never output: the width tested is
    // then exactly that of the line the item would produce, items joined by ",".
    std::string line;
    long lineUnits = 0;
    const long comma = HeiseiMinTextUnits(",");
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(',', start);
        std::string_view item = text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        const long itemUnits = HeiseiMinTextUnits(item);
        if (Points(lineUnits + itemUnits) <= length) {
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

}  // namespace pelmora

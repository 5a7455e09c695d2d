// Item 13 of the statement of matters: per frequency entry the band, the emission types wrapped to
// the emission column, and the antenna power beside the last line when it fits there.
#include <string>
#include <vector>

#include "jikousho_parts.h"
#include "reader.h"
#include "settings.h"
#include "statement.h"
#include "xmlpath.h"

using pelmora::Pdf;
using pelmora::SplitText;

namespace {

// The entry's symbol first, then each emission type with its bandwidth. An entry with an empty
// type closes the list: what follows it was never part of the application.
std::string EmissionList(XmlNode entry) {
    std::vector<std::string> items;
    std::string symbol = TextAt(entry, "p:記号");
    if (!symbol.empty()) items.push_back(symbol);
    for (XmlNode type : FindAll(entry, "p:電波の型式等情報")) {
        std::string item = TextAt(type, "p:電波の型式");
        if (item.empty()) break;
        std::string width = TextAt(type, "p:占有周波数帯幅");
        if (!width.empty()) item += "(" + width + ")";
        items.push_back(std::move(item));
    }
    return Join(items, ",");
}

}  // namespace

void JikoushoFrequencyRows(XmlNode statement, Rows& rows) {
    const int emissionX = Pdf::textPos3[2], powerX = Pdf::textPos3[3];
    const double lineWidth = Pdf::LinePos[1] - emissionX - 5;  // to the right rule
    const double besidePower = powerX - emissionX - 5;         // to the power column

    for (XmlNode entry : FindAll(statement, "p:周波数/p:周波数情報")) {
        std::string band = ConfigGet("BAND", TextAt(entry, "p:周波数帯"));
        std::string power = XmlPower(TextAt(entry, "p:空中線電力"));
        std::vector<std::string> lines = SplitText(EmissionList(entry), lineWidth);

        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            rows.next3("", band, lines[i], "");
            band.clear();  // shown on the entry's first row only
        }
        const std::string& last = lines.back();
        if (SplitText(last, besidePower).size() == 1) {
            rows.next3("", band, last, power);
        } else {
            rows.next3("", band, last, "");
            rows.next3("", "", "", power);
        }
    }
}

// The construction design sheets: design (1) per transmitter, design (2) and the attachments, on
// as many pages as they need. Every block is measured by a dry run first, so that none is split
// across two pages.
#include "forms.h"
#include "rows.h"
#include "statement.h"
#include "xmlpath.h"

using pelmora::Count;
using pelmora::Pdf;

namespace {

// Rows from where a block is drawn to its reference row (the row its measure counts from): a unit
// draws its model row on the counter's row and its header row below it; design (2) and the
// attachments leave the counter's row empty and put their heading on the next one.
constexpr int kUnitLead = 1;
constexpr int kHeadingLead = 2;

// Draws a block whole on one page. `draw(printing)` draws it from the counter's row and returns
// its measure. Measured from the current row, a block that would end below row maxRowsCount + 1
// moves to a new page, with its reference row on row 1. Otherwise it is drawn from the next row
// (from the current row itself when it `sharesRow`), so it ends by row maxRowsCount + 2, still
// above the footer.
template <class Block>
void PlaceWhole(Pdf& pFile, Count& cnt, int lead, bool sharesRow, Block draw) {
    const int current = cnt.Get();
    const int measure = draw(false);
    cnt.Set(current);
    if (current + lead + measure > pFile.maxRowsCount + 1) {
        pFile.NewPage();
        cnt.Set(1 - lead);
    } else if (!sharesRow) {
        cnt.Inc();
    }
    draw(true);
}

}  // namespace

int Sekkeisho1(XmlNode root, Pdf& pFile, const CommonRecord& rec, Count& cnt) {
    XmlNode statement = Need(root, kStatementPath);
    Rows(pFile, cnt).same("16. 工事設計書(1)");

    // The first unit puts its model text on the heading's row; each later one starts on the row
    // below the previous block.
    bool sharesRow = true;
    for (XmlNode unit : FindAll(statement, "p:工事設計1")) {
        PlaceWhole(pFile, cnt, kUnitLead, sharesRow,
                   [&](bool printing) { return Sekkeisho1_1(unit, pFile, printing, cnt, rec); });
        sharesRow = false;
    }
    return cnt.Get();
}

void Sekkeisho2(XmlNode root, Pdf& pFile, const CommonRecord&, Count& cnt) {
    XmlNode design2 = Need(root, std::string(kStatementPath) + "/p:工事設計2");
    PlaceWhole(pFile, cnt, kHeadingLead, false,
               [&](bool printing) { return Sekkeisho2_1(design2, pFile, printing, cnt); });
}

void TenpuShorui(XmlNode root, Pdf& pFile, const CommonRecord&, Count& cnt) {
    XmlNode statement = Need(root, kStatementPath);
    PlaceWhole(pFile, cnt, kHeadingLead, false,
               [&](bool printing) { return TenpuShorui_1(statement, pFile, printing, cnt); });
}

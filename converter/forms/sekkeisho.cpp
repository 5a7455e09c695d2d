// The construction design sheets: design (1) per transmitter, design (2) and the attachments, on
// as many pages as they need. Every block is measured by a dry run first, so that none is split
// across two pages.
#include "forms/forms.h"
#include "forms/statement.h"
#include "xmlpath.h"

namespace {

// Design (2) and the attachments: kept on the page after one empty row when they fit, otherwise
// moved to a new page with their heading on row 0.
template <class Block>
void PlaceAfterGap(Pdf& pFile, Count& cnt, Block draw) {
    const int c = cnt.Get();
    const int m = draw(false);
    cnt.Set(c);
    if (c + m > pFile.maxRowsCount - 1) {
        pFile.NewPage();
        cnt.Set(-1);
    } else {
        cnt.Inc();
    }
    draw(true);
}

}  // namespace

int Sekkeisho1(XmlNode root, Pdf& pFile, const CommonRecord& rec, Count& cnt) {
    XmlNode statement = Need(root, kStatementPath);
    pFile.PrintText1(cnt.Get(), "16. 工事設計書(1)", "", false, false);

    bool firstOnPage = true;
    for (XmlNode unit : FindAll(statement, "p:工事設計1")) {
        const int c = cnt.Get();
        const int m = Sekkeisho1_1(unit, pFile, false, cnt, rec);
        cnt.Set(c);
        if (c + m > pFile.maxRowsCount) {
            pFile.NewPage();
            cnt.Set(0);
            firstOnPage = true;
        }
        // The first block of a page shares its model row with the page's current row; later ones
        // start on the row below the previous block.
        if (!firstOnPage) cnt.Inc();
        Sekkeisho1_1(unit, pFile, true, cnt, rec);
        firstOnPage = false;
    }
    return cnt.Get();
}

void Sekkeisho2(XmlNode root, Pdf& pFile, const CommonRecord&, Count& cnt) {
    XmlNode design2 = Need(root, std::string(kStatementPath) + "/p:工事設計2");
    PlaceAfterGap(pFile, cnt, [&](bool printing) { return Sekkeisho2_1(design2, pFile, printing, cnt); });
}

void TenpuShorui(XmlNode root, Pdf& pFile, const CommonRecord&, Count& cnt) {
    XmlNode statement = Need(root, kStatementPath);
    PlaceAfterGap(pFile, cnt, [&](bool printing) { return TenpuShorui_1(statement, pFile, printing, cnt); });
}

// Construction design (2): what the station has beyond its transmitters.
#include <string>
#include <vector>

#include "forms.h"
#include "rows.h"
#include "settings.h"
#include "statement.h"
#include "xmlpath.h"

using pelmora::Count;
using pelmora::Pdf;

// Returns the rows from the one after the heading to the last one drawn, which is the measure
// PlaceWhole uses. For example, a heading on row 10 and rows 11 to 14 give 3. With printing false
// the counter moves the same way.
int Sekkeisho2_1(XmlNode design2, Pdf& pFile, bool printing, Count& cnt) {
    std::vector<std::string> antennas;
    for (XmlNode a : FindAll(design2, "p:送信空中線の型式情報"))
        antennas.push_back(ConfigGet("ANTENNA", TextAt(a, "p:送信空中線の型式")));

    Rows rows(pFile, cnt, printing);
    rows.heading3("16. 工事設計書(2)");
    const int reference = cnt.Get() + 1;
    rows.next3("空中線の型式", Join(antennas, ","), "", "", kUpper);
    rows.next3("周波数測定装置の有無", ConfigGet("COUNTER", TextAt(design2, "p:周波数測定装置の有無")), "", "", kUpper);
    // Only an exact "1" adds this row, so without it the block is one row shorter.
    if (TextAt(design2, "p:c.送信機系統図") == "1") rows.next3("添付図面", "送信機系統図", "", "", kUpper);
    const bool conforms = TextAt(design2, "p:その他の工事設計") == "1";
    rows.next3("その他の工事", conforms ? "電波法第３章に規定する条件に合致する。" : "", "", "", kUpper);
    rows.frame();
    return cnt.Get() - reference;
}

// One transmitter of construction design (1): the user's model name for it, the unit header row,
// and, when the unit states its own ranges, its emission, modulation, final stage, rated output
// and attached diagram.
#include <string>
#include <vector>

#include "forms.h"
#include "rows.h"
#include "settings.h"
#include "statement.h"
#include "xmlpath.h"

using pelmora::Count;
using pelmora::Pdf;
using pelmora::SplitText;

namespace {

// Unlike the statement of matters, an empty type keeps its place in the list.
std::string EmissionList(XmlNode range) {
    std::vector<std::string> items;
    for (XmlNode type : FindAll(range, "p:電波の型式等情報")) {
        std::string item = TextAt(type, "p:電波の型式");
        std::string width = TextAt(type, "p:占有周波数帯幅");
        if (!width.empty()) item += "(" + width + ")";
        items.push_back(std::move(item));
    }
    return Join(items, ",");
}

void EmissionRows(const std::vector<XmlNode>& ranges, Rows& rows) {
    // From the emission column to the right rule, measured from the column's rule.
    const double width = Pdf::LinePos[1] - (Pdf::textPos3[2] - 5);
    const char* label = "電波型式/周波数";
    for (XmlNode range : ranges) {
        std::string band = ConfigGet("BAND", TextAt(range, "p:周波数帯"));
        for (const std::string& line : SplitText(EmissionList(range), width)) {
            rows.next3(label, band, line, "", *label ? kUpper : kNoRule);
            label = "";
            band.clear();
        }
    }
}

void ModulationRows(XmlNode unit, Rows& rows) {
    const char* label = "変調方式";
    for (XmlNode mod : FindAll(unit, "p:変調方式")) {
        std::string text = ConfigGet("MODULATION", TextAt(mod, "p:変調方式_コード"));
        std::string note = TextAt(mod, "p:変調方式_備考");
        if (!note.empty()) text += "(" + note + ")";
        rows.next3(label, TextAt(mod, "p:電波の型式"), text, "", *label ? kUpper : kNoRule);
        label = "";
    }
}

// One row per tube; the voltages stand beside the tubes in order, and those beyond the last tube
// have no row to go on.
void FinalStageRows(XmlNode unit, Rows& rows) {
    std::vector<XmlNode> tubes = FindAll(unit, "p:終段管/p:名称個数情報");
    std::vector<XmlNode> volts = FindAll(unit, "p:終段管/p:電圧情報");
    for (size_t k = 0; k < tubes.size(); ++k) {
        std::string tube = TextAt(tubes[k], "p:終段管_名称") + " × " + TextAt(tubes[k], "p:終段管_個数");
        std::string volt = k < volts.size() ? TextAt(volts[k], "p:電圧") + " V" : "";
        rows.next3(k == 0 ? "終段管/電圧" : "", tube, "", volt, k == 0 ? kUpper : kNoRule);
    }
}

std::string RatedOutput(XmlNode unit) {
    std::vector<std::string> powers;
    for (XmlNode out : FindAll(unit, "p:定格出力")) powers.push_back(XmlPower(TextAt(out, "p:定格出力値")));
    return Join(powers, ",");
}

// The unit's own attachment: a transmitter diagram (kind 205) or another document, and its message.
void AttachmentRows(XmlNode unit, Rows& rows) {
    XmlNode att = Need(unit, "p:添付書類_工事設計書");
    std::string name = TextAt(att, "p:添付ファイル名");
    if (name.empty()) return;
    const char* kind = TextAt(att, "p:書類種別") == "205" ? "送信機系統図  " : "その他　　　  ";
    rows.next3("添付書類", kind + name, "", "", kUpper);
    rows.next3("通信欄", TextAt(att, "p:通信欄"), "", "", kUpper | kLower);
}

}  // namespace

int Sekkeisho1_1(XmlNode unit, Pdf& pFile, bool printing, Count& cnt, const CommonRecord& rec) {
    XmlNode id = Need(unit, "p:装置の区別等");
    const std::string unitNo = TextAt(id, "p:装置の区別");
    // The launcher keeps the model names under the licence number, per unit number as filed.
    const std::string& licence = rec.at("免許の番号");
    Rows rows(pFile, cnt, printing);
    rows.note(ConfigGet(licence, "unit" + unitNo), ConfigGet(licence, "comment" + unitNo));
    const int h = rows.unitHeader(unitNo, ConfigGet("HENKO", TextAt(id, "p:変更の種別")),
                                  XmlGiteki(Need(id, "p:技術基準適合証明番号"), rec.at("申請書バージョン")));

    // A certified unit is described by its certification number alone; the application then
    // leaves the band of its first range without a name, and the unit gets no detail rows.
    std::vector<XmlNode> ranges = FindAll(id, "p:発射可能な電波の型式及び周波数の範囲情報");
    const bool describedInDetail = !ranges.empty() && !ConfigGet("BAND", TextAt(ranges.front(), "p:周波数帯")).empty();
    if (!describedInDetail) return 0;

    EmissionRows(ranges, rows);
    ModulationRows(unit, rows);
    FinalStageRows(unit, rows);
    rows.next3("定格出力", RatedOutput(unit), "", "", kUpper | kLower);
    AttachmentRows(unit, rows);
    rows.frame();
    return cnt.Get() - h;
}

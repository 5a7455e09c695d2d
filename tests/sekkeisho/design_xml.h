/*
 * Builds the XML text of the construction design part of the statement element from plain structs
 * whose defaults give a complete record, using the E and T helpers of statement_xml.h.
 * UnitXml::str nests one unit's ranges, modulations, tubes with voltages, ratings and unit
 * attachment under one 工事設計1 element. Design2Xml::str yields the 工事設計2 element. Design
 * concatenates all units, then design (2), then statement-level attachments already turned into
 * text by Attachment. A test changes one default field and calls Design to get a statement with
 * just that difference.
 */
#pragma once
// Equipment units, construction design (2) and attachments as the statement element holds them.
#include <string>
#include <vector>

#include "statement_xml.h"

namespace formdoc {

// One frequency band code with the emission types listed under it; each Emission carries a type
// and an occupied bandwidth.
struct Range {
    std::string band;
    std::vector<Emission> types;
};
struct Modulation {
    std::string type, code, note;
};
struct Tube {
    std::string name, count;
};
// The attachment of a single unit: a document kind code, a file name and a message.
struct UnitAttachment {
    std::string kind, name, message;
};

// By default a unit of eight detail rows: two ranges, one modulation, two tubes, the rated
// output, and a transmitter diagram with its message.
struct UnitXml {
    // Unit number, change kind and certification number; cert is empty unless a test sets it, as
    // Numbered does.
    std::string no = "1", kind = "1", cert = "";
    std::vector<Range> ranges{{"144", {{"F3E", ""}}}, {"430", {{"F3E", ""}, {"F2D", "16K"}}}};
    std::vector<Modulation> modulations{{"F3E", "3", ""}};
    std::vector<Tube> tubes{{"TUBE-A", "1"}, {"TUBE-B", "2"}};
    std::vector<std::string> volts{"13.8"};
    std::vector<std::string> ratings{"50", "0.5"};
    UnitAttachment attachment{"205", "keitouzu.pdf", "系統図を添付"};

    // Each list becomes a run of repeated elements in vector order, and an empty vector simply
    // yields no elements.
    std::string str() const {
        std::string r, m, t, v, o;
        for (const Range& x : ranges) {
            std::string types;
            for (const Emission& e : x.types)
                types += E("電波の型式等情報", T("電波の型式", e.type), T("占有周波数帯幅", e.width));
            r += E("発射可能な電波の型式及び周波数の範囲情報", T("周波数帯", x.band), types);
        }
        for (const Modulation& x : modulations)
            m += E("変調方式", T("電波の型式", x.type), T("変調方式_コード", x.code), T("変調方式_備考", x.note));
        for (const Tube& x : tubes) t += E("名称個数情報", T("終段管_名称", x.name), T("終段管_個数", x.count));
        for (const std::string& x : volts) v += E("電圧情報", T("電圧", x));
        for (const std::string& x : ratings) o += E("定格出力", T("定格出力値", x));
        // The ranges sit inside 装置の区別等 after the cert, the voltages sit inside 終段管 after the
        // tubes, and the ratings follow as separate elements.
        return E("工事設計1",
                 E("装置の区別等", T("装置の区別", no), T("変更の種別", kind), T("技術基準適合証明番号", cert), r), m,
                 E("終段管", t, v), o,
                 E("添付書類_工事設計書", T("書類種別", attachment.kind), T("添付ファイル名", attachment.name),
                   T("通信欄", attachment.message)));
    }
};

struct Design2Xml {
    // Antenna type codes, one element each; counter, diagram and other are also written as codes.
    std::vector<std::string> antennas{"1", "2"};
    std::string counter = "1", diagram = "0", other = "1";
    std::string str() const {
        std::string a;
        for (const std::string& x : antennas) a += E("送信空中線の型式情報", T("送信空中線の型式", x));
        return E("工事設計2", a, T("周波数測定装置の有無", counter), T("c.送信機系統図", diagram),
                 T("その他の工事設計", other));
    }
};

// A statement-level attachment whose kind is always "999", which keeps it apart from a unit's own
// attachment.
inline std::string Attachment(const std::string& name, const std::string& message) {
    return E("添付書類", T("書類種別", "999"), T("添付ファイル名", name), T("通信欄", message));
}

// Units come first, then design (2), then the attachments. With no units or attachments, design
// (2) is still written from its defaults.
inline std::string Design(const std::vector<UnitXml>& units, const Design2Xml& design2 = {},
                          const std::vector<std::string>& attachments = {}) {
    std::string out;
    for (const UnitXml& u : units) out += u.str();
    return out + design2.str() + Cat(attachments);
}

}  // namespace formdoc

// Item 15 of the statement of matters: the call sign the applicant holds, held or wishes back,
// and the free remark, wrapped by characters so it stays inside the value column.
#include <string>
#include <vector>

#include "jikousho_parts.h"
#include "reader.h"
#include "utf8.h"
#include "xmlpath.h"

std::vector<std::string> CharacterPieces(std::string_view text, size_t size) {
    std::vector<std::string> pieces(1);
    size_t chars = 0;
    for (size_t pos = 0; pos < text.size(); ++chars) {
        if (chars && chars % size == 0) pieces.emplace_back();
        const size_t length = utf8::CharacterAt(text, pos).length;
        pieces.back() += text.substr(pos, length);
        pos += length;
    }
    // A text that fills its last piece exactly is followed by an empty one.
    if (chars && chars % size == 0) pieces.emplace_back();
    return pieces;
}

void JikoushoRemarkRows(XmlNode statement, Rows& rows) {
    XmlNode remarks = Need(statement, "p:備考");
    XmlNode callSigns = Need(remarks, "p:備考_呼出符号");
    const bool holds = !TextAt(callSigns, "p:c.現にアマチュア局を開設しているときは_その呼出符号").empty();
    const bool past = !TextAt(callSigns,
                              "p:c.過去にアマチュア局を開設していた場合であって_そのアマチュア局の廃止又は免許の"
                              "有効期間満了の日から6ヶ月を経過していないときは_そのアマチュア局に指定されていた"
                              "呼出符号")
                           .empty();
    const bool old = !TextAt(callSigns, "p:c.旧呼出符号希望").empty();
    const std::string remark = TextAt(remarks, "p:備考_入力欄");
    if (!holds && !past && !old && remark.empty()) return;

    rows.next("15. 備考", "", kUpper);
    if (holds)
        rows.next("　　　現に有する呼出符号", TextAt(remarks, "p:呼出符号"), kNoRule);
    else if (past)
        rows.next("　　　過去6か月以内に有した呼出符号", "　　　　　" + TextAt(remarks, "p:呼出符号"), kNoRule);
    else if (old)
        rows.next("　　　旧呼出符号希望", TextAt(remarks, "p:呼出符号"), kNoRule);

    if (holds) {
        std::string licence = XmlMenkyo(Need(remarks, "p:その他_備考/p:免許の番号"));
        if (!licence.empty()) rows.next("　　　免許の番号", licence, kNoRule);
    }
    // Pieces of 31 characters fill the value column of the row at full width.
    const char* label = "　　　備考";
    for (const std::string& piece : CharacterPieces(remark, 31)) {
        rows.next(label, piece, kNoRule);
        label = "";
    }
}

// The attachments of the application and their messages. Entries with neither a file nor a
// message are left out, and so is the heading when no entry remains.
#include <string>

#include "forms.h"
#include "rows.h"
#include "xmlpath.h"

using pelmora::Count;
using pelmora::Pdf;

int TenpuShorui_1(XmlNode statement, Pdf& pFile, bool printing, Count& cnt) {
    Rows rows(pFile, cnt, printing);
    int reference = cnt.Get() + 1;
    bool headingPending = true;
    for (XmlNode att : FindAll(statement, "p:添付書類")) {
        const std::string name = TextAt(att, "p:添付ファイル名");
        const std::string message = TextAt(att, "p:通信欄");
        if (headingPending && (!name.empty() || !message.empty())) {
            rows.heading3("添付書類");
            headingPending = false;
            reference = cnt.Get() + 1;
        }
        if (!name.empty()) rows.next3("添付ファイル名", name, "", "", kUpper);
        if (!message.empty()) rows.next3("通信欄", message, "", "", kUpper);
    }
    rows.frame();
    // -1 when nothing was drawn, so an empty block still fits wherever one empty row does.
    return cnt.Get() - reference;
}

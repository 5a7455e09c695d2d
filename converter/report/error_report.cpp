/*
 * Turns a numbered error into the run's report. OutErrMsg stores the four-digit number in section
 * ERROR, builds the message from ErrorMessage plus the option in quotes, escaped by Printable,
 * prints it as one report line, then stores that same message.
 */
#include "error_report.h"

#include <cstdio>

#include "report_line.h"
#include "settings.h"
#include "utf8.h"

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char escape[8];
    for (size_t i = 0; i < text.size();) {
        const utf8::Character ch = utf8::CharacterAt(text, i);
        const char32_t c = ch.codePoint;
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(c));
            out += escape;
        } else if (ch.valid && c >= 0x80 && c <= 0x9F) {
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
            out += escape;
        } else {
            out.append(text, i, ch.length);  // a malformed byte too, as it is
        }
        i += ch.length;
    }
    return out;
}

void OutErrMsg(ErrorNumber errNo, const std::string& option) {
    char number[16];
    // %04d pads with zeros: the number 5 becomes "0005".
    std::snprintf(number, sizeof number, "%04d", NumberOf(errNo));
    ConfigSet("ERROR", "Error", number);
    // The recorded message is the printed one.
    std::string message = ErrorMessage(errNo);
    if (!option.empty()) message += " \"" + Printable(option) + "\"";
    PrintReportLine(std::string("Error=") + number + " ---" + message);
    ConfigSet("ERROR", "Message", message);
}

/*
 * Maps the converter's error numbers to messages and records an error. OutErrMsg writes the number
 * and message to the ERROR section through ConfigSet and prints the same text. The option goes
 * through Printable first, so line breaks and control characters in it show as escapes.
 */
#include "errors.h"

#include <cstdio>
#include <string_view>

#include "report_line.h"
#include "settings.h"
#include "utf8.h"

// The exception's text quotes the option without the escaping that OutErrMsg applies.
TessvikError::TessvikError(int no, std::string option)
    : std::runtime_error(std::string(errMessage(no)) + (option.empty() ? "" : " \"" + option + "\"")),
      no(no),
      option(std::move(option)) {}

const char* errMessage(int no) {
    switch (no) {
    case 1: return "Input file name isn't designated.";
    case 2: return "Input file extension isn't 'zip' and 'xml'.";
    case 3: return "Input file doesn't exist.";
    case 4: return "Other application use this output file.";
    case 5: return "The form of input file is different.";
    case 6: return "Input file doesn't exist in zip file.";
    case 7: return "Cannot Open Tessvik.ini file.";
    // A number with no message gives "", so the text is only the quoted option, or nothing.
    default: return "";
    }
}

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
            // Control characters become \x with two hex digits: ESC, 0x1B, gives "\x1B".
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

void OutErrMsg(int errNo, const std::string& option) {
    char number[16];
    // %04d pads with zeros, so error 3 is recorded as "0003".
    std::snprintf(number, sizeof number, "%04d", errNo);
    ConfigSet("ERROR", "Error", number);
    // The recorded message is the printed one.
    std::string message = errMessage(errNo);
    if (!option.empty()) message += " \"" + Printable(option) + "\"";
    PrintReportLine(std::string("Error=") + number + " ---" + message);
    ConfigSet("ERROR", "Message", message);
}

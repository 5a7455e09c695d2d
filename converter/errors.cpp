/*
 * Turns an error number into the message the user sees, in two ways. TessvikError carries the
 * number and an optional detail in its what() text. OutErrMsg prints the same text with the number
 * as four digits, and stores both the number and the message under the ERROR section of the
 * settings.
 */
#include "errors.h"

#include <cstdio>

#include "settings.h"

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
        default: return "";
    }
}

// Number 7 gives "0007"; a number with no message prints nothing after the dashes, apart from any
// quoted option.
void OutErrMsg(int errNo, const std::string& option) {
    char number[16];
    std::snprintf(number, sizeof number, "%04d", errNo);
    ConfigSetInt("ERROR", "Error", std::string(number));
    std::string message = errMessage(errNo);
    if (!option.empty()) message += " \"" + option + "\"";
    std::printf("Error=%s ---%s\n", number, message.c_str());
    std::fflush(stdout);
    ConfigSet("ERROR", "Message", message);
}

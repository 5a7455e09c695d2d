#pragma once
// The converter's numbered errors. A failure deep in the reader or a form is thrown as a
// TessvikError; the conversion catches it and returns it in its outcome (outcome.h), and run
// control reports that outcome through OutErrMsg.
#include <stdexcept>
#include <string>
#include <string_view>

struct TessvikError : std::runtime_error {
    TessvikError(int no, std::string option);
    int no;
    std::string option;  // appended to the message in double quotes when not empty
};

// The fixed English message of error 1 to 7.
const char* errMessage(int no);

// Records the error in section ERROR of the run's settings and prints "Error=NNNN ---message" on
// standard output, one line whatever the option holds (see Printable).
void OutErrMsg(int errNo, const std::string& option = "");

// The text with its control characters shown as escapes (\n, \t, \r, \xNN, \u0080 to \u009F), so
// that a file name cannot break a message into two lines, forge a line of its own or send the
// terminal commands. Everything else, backslashes and non-UTF-8 bytes included, passes unchanged.
std::string Printable(std::string_view text);

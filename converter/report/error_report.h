#pragma once
// Reporting a numbered error: the one line on standard output and the record in [ERROR]. Only run
// control reports; the reader and the forms throw (tessvik_error.h) or return an outcome.
#include <string>
#include <string_view>

#include "error_numbers.h"

// Records the error in section ERROR of the run's settings and prints "Error=NNNN ---message" on
// standard output, one line whatever the option holds (see Printable).
void OutErrMsg(ErrorNumber errNo, const std::string& option = "");

// The text with its control characters shown as escapes (\n, \t, \r, \xNN, \u0080 to \u009F), so
// that a file name cannot break a message into two lines, forge a line of its own or send the
// terminal commands. Everything else, backslashes and non-UTF-8 bytes included, passes unchanged.
std::string Printable(std::string_view text);

#pragma once
// The one line of the converter's report on standard output ("Error=NNNN ---message"), which
// callers parse: UTF-8 bytes ending in "\n" when it goes to a pipe or a file, on every platform.
#include <cstdio>
#include <string>

// Writes the line and its line break, and flushes, so that the line is out before the viewer
// starts. A Windows console gets it through the wide call, so Japanese file names read right.
void PrintReportLine(const std::string& line);

// Writes text meant for people (the help, a complaint about the command line) to `stream`, stdout
// or stderr, and flushes. A Windows console gets it through the wide call, so the Japanese help
// reads right whatever the console's code page; elsewhere the UTF-8 bytes go out as they are.
void PrintText(std::FILE* stream, const std::string& text);

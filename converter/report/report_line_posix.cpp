/*
 * Writes report lines and text as raw UTF-8 bytes and flushes; only the report line gains "\n".
 */
#include <cstdio>

#include "report_line.h"

void PrintReportLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void PrintText(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

#include <cstdio>

#include "report_line.h"
#include "win32_io.h"

namespace {

// True when `stream` is a console, which then got the text (line breaks as "\r\n").
bool WroteToConsole(std::FILE* stream, const std::string& text) {
    std::fflush(stream);
    HANDLE console = ::GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (console == INVALID_HANDLE_VALUE || !console || !::GetConsoleMode(console, &mode)) return false;
    std::string crlf;
    for (char c : text) {
        if (c == '\n' && (crlf.empty() || crlf.back() != '\r')) crlf += '\r';
        crlf += c;
    }
    const std::wstring wide = win32::Widen(crlf);
    DWORD written = 0;
    ::WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return true;
}

}  // namespace

void PrintReportLine(const std::string& line) {
    if (WroteToConsole(stdout, line + "\n")) return;
    // Standard output is in binary mode (see main): "\n" stays one byte.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void PrintText(std::FILE* stream, const std::string& text) {
    if (WroteToConsole(stream, text)) return;
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

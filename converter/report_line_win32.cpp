#include <cstdio>

#include "report_line.h"
#include "win32_io.h"

void PrintReportLine(const std::string& line) {
    std::fflush(stdout);
    HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (out != INVALID_HANDLE_VALUE && out && ::GetConsoleMode(out, &mode)) {
        const std::wstring wide = win32::Widen(line + "\r\n");
        DWORD written = 0;
        ::WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    // Standard output is in binary mode (see main): "\n" stays one byte.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

#pragma once
// The inputs the browser build must convert to the very bytes of the Linux build, and running
// them: the fixtures, the example, other encodings, a CP932 settings file, errors.
#include <string>
#include <vector>

namespace browser {

// 2026-01-01, for the PDF's clock.
inline constexpr const char* kFixedClock = "1767225600";

struct Case {
    std::string name;
    std::string input;  // the input's file name
    std::string bytes;  // its bytes
    std::string ini;    // Tessvik.ini before the run
    bool pdf = true;    // whether the run ends in a PDF
};

// What a run leaves: the report line, the PDF (empty when none), the settings file.
struct Result {
    std::string out, pdf, ini;
};

std::vector<Case> Cases();

// One run of a command-line converter in a folder of its own with the delivered
// JichitaiCode.txt: `input -b`, the clock fixed.
Result RunCommandLine(const std::string& binary, const Case& c);
Result RunLinux(const Case& c);

// The PDF's name beside the input.
std::string PdfName(const std::string& input);

void ExpectSame(const Case& c, const Result& linux, const Result& wasm);

}  // namespace browser

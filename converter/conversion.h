#pragma once
// The conversion of one input file into one PDF, as an outcome: the input checks, reading, the
// output check and the form. It reports nothing and records nothing: what the outcome means to
// the user is run control's affair (run_control.h), which calls it.
#include <string>
#include <string_view>

#include "outcome.h"

// The input checks (errors 2 and 3), reading (5, 6), the output check (4), drawing (5). Writes the
// PDF and nothing else: no report, no settings, no viewer. Throws what no error number covers
// (out of memory, a PDF that could not be written).
Outcome Tessvik(const std::string& inFileName, const std::string& outFileName);

// The same conversion on document bytes held in memory, for callers without files (fuzzing): reads
// the run's current settings copy and changes nothing, on disk or in the copy (the page writer is
// given no output name).
struct Conversion {
    Outcome outcome;  // pdfName stays ""
    std::string pdf;  // the finished PDF; empty when no form finished it
};
Conversion ConvertDocument(std::string_view bytes, std::string_view extension);

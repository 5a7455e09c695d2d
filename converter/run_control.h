#pragma once
// Run control: one run converts one application file, records the outcome in ./Tessvik.ini and
// opens the finished PDF. Three steps, so that a caller with a command line of its own, or none,
// runs a conversion the same way (the converter's command line is command_line.h):
//   if (!LoadRunSettings()) return 1;
//   if (!ConvertAndReport(in, out)) return 1;   // or OutErrMsg(CommandLineRefused)
//   return SaveRunSettings() ? 0 : 1;
// A false step has said why on standard error and must end the run: the settings file is then
// left as it was.
#include <string>
#include <string_view>

#include "outcome.h"

// Reads ./Tessvik.ini into the run's settings copy and drops the last run's [ERROR]. A file that
// cannot be read gives error 7 and false: rewritten from nothing it would lose the code tables
// and every model table.
bool LoadRunSettings();

// Records [Args], converts, and reports the outcome: the report line and [ERROR], [main], the
// finished PDF in the viewer. False when the conversion failed in a way no error number covers
// (out of memory, a PDF that could not be written), rather than record a half-done run.
bool ConvertAndReport(const std::string& inFileName, const std::string& outFileName);

// Replays the run's changes onto a fresh reading of ./Tessvik.ini; a file that cannot be read or
// written gives error 7 and false.
bool SaveRunSettings();

// The conversion proper, after the command line: the input checks (errors 2 and 3), reading (5, 6),
// the output check (4), drawing (5). Writes the PDF and nothing else: no report, no settings, no
// viewer. Throws what no error number covers (out of memory, a PDF that could not be written).
Outcome Tessvik(const std::string& inFileName, const std::string& outFileName);

// The same conversion on document bytes held in memory, for callers without files (fuzzing): reads
// the run's current settings copy and changes nothing, on disk or in the copy (the page writer is
// given no output name).
struct Conversion {
    Outcome outcome;  // pdfName stays ""
    std::string pdf;  // the finished PDF; empty when no form finished it
};
Conversion ConvertDocument(std::string_view bytes, std::string_view extension);

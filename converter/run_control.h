#pragma once
// The converter's entry point: one start converts one application file, records the outcome in
// ./Tessvik.ini and opens the finished PDF.
#include <string>
#include <string_view>

#include "outcome.h"

// Runs the whole sequence on the given command line and returns the process exit status: 0 when
// the run reached its end (also after a reported error), 1 when the settings file could not be
// read or written, or the conversion failed in a way no error number covers.
// "Tessvik --user-folder", alone, prints the user's own folder (common/user_folder.h) and touches
// no settings: the start scripts ask it rather than keep a copy of the rule. Not in the help.
int RunTessvik(int argc, char** argv);
inline constexpr std::string_view kUserFolderOption = "--user-folder";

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

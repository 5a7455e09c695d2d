#pragma once
// The converter's entry point: one start converts one application file, records the outcome in
// ./Tessvik.ini and opens the finished PDF.
#include <string>
#include <string_view>

// Runs the whole sequence on the given command line and returns the process exit status: 0 when
// the run reached its end (also after a reported error), 1 when the settings file could not be
// read or written, or the conversion failed in a way no error number covers.
int RunTessvik(int argc, char** argv);

// The extension and existence checks; reports error 2 or 3 and returns false when one fails.
bool InputAccepted(const std::string& inFileName);

// The conversion proper, after the command line: the input checks, reading, the output check,
// drawing, recording in `main`, the viewer. Reports through OutErrMsg; returns false when it
// stopped at error 2, 3, 4 or 6.
bool Tessvik(const std::string& inFileName, const std::string& outFileName);

// The same conversion on document bytes held in memory, for callers without files (fuzzing):
// works on the run's current settings copy, records nothing in `main`, opens no viewer and writes
// nothing to disk (the page writer is given no output name).
struct Conversion {
    int error = 0;       // the last error reported, 0 for none
    std::string option;  // the option text of an error thrown while reading or drawing
    std::string pdf;     // the finished PDF; empty when the form builder did not finish it
};
Conversion ConvertDocument(std::string_view bytes, std::string_view extension);

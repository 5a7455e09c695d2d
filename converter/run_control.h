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

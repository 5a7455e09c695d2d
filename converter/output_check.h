#pragma once
// The output check: before anything is drawn, make sure that the PDF can be written where the user
// asked, then create the output file or empty an old one.
#include <string>

// False (the caller reports error 4) when the output is the input or the converter's own data,
// exists as something other than a regular file (a device, a FIFO, a folder), may not be written,
// or lies in a folder where the PDF cannot be made (no temporary file can be created beside it);
// the output is then not touched. Otherwise the output exists and is empty.
bool OutputWritable(const std::string& outName, const std::string& inFileName);

// After error 4: when the reason is a folder the user cannot write, one sentence for standard error
// that says so and, for an installed example, where the user's own copy is; otherwise "".
std::string UnwritableOutputAdvice(const std::string& outName, const std::string& inFileName);

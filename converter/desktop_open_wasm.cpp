#include "desktop_open.h"

// In the browser there is no desktop to hand the PDF to and no process to start: the page shows
// the PDF itself, and under node the converter is the tests' command line.
void OpenWithDesktop(const std::string&) {}

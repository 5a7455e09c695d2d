#pragma once
// Ghostscript's font lookup for HeiseiMin-W3 as the Debian package sets it up, laid out in a
// folder of the test's own so that nothing on the machine changes.
#include <string>

namespace runtest {

// The package's CID font map record from packaging/ghostscript, and the font file it names.
std::string PackageCidfmapFile();
std::string PackageHeiseiMinFont();

// Fills folder with what the installed package gives Ghostscript: the CID font map that
// update-gsfontmap assembles from this machine's /etc/ghostscript/cidfmap.d with the package's
// file among them, and the link CIDFont/HeiseiMin-W3 to the font file. Returns the option that
// puts the folder first on Ghostscript's search path, where both are found before the system's.
std::string InstallPackageGhostscriptFonts(const std::string& folder);

}  // namespace runtest

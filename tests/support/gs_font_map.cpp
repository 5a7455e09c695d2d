/*
 * Rebuilds, in a folder of the test's own, the Ghostscript CID font map the package would install.
 * The package's .conf file is joined with this machine's cidfmap.d files in file-name order, and a
 * link to the HeiseiMin-W3 font file named in the package's record is added. The returned -I
 * option makes Ghostscript search that folder first.
 */
#include "gs_font_map.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <stdexcept>
#include <vector>

#include "temp_files.h"

namespace fs = std::filesystem;

namespace runtest {

std::string PackageCidfmapFile() { return TESSVIK_SOURCE_DIR "/packaging/ghostscript/50tessvik-heiseimin.conf"; }

std::string PackageHeiseiMinFont() {
    std::smatch m;
    const std::string record = ReadFile(PackageCidfmapFile());
    // The capture is the text between the parentheses after /Path on the /HeiseiMin-W3 record's
    // line; a ')' inside that text would end it early.
    if (!std::regex_search(record, m, std::regex(R"(/HeiseiMin-W3 << [^\n]*/Path \(([^)]+)\))")))
        throw std::runtime_error(PackageCidfmapFile() + " has no /HeiseiMin-W3 record with a /Path");
    return m[1];
}

std::string InstallPackageGhostscriptFonts(const std::string& folder) {
    // update-gsfontmap concatenates the *.conf files in the order of their names.
    std::vector<fs::path> parts{PackageCidfmapFile()};
    const fs::path system = "/etc/ghostscript/cidfmap.d";
    if (fs::is_directory(system))
        for (const auto& entry : fs::directory_iterator(system))
            if (entry.path().extension() == ".conf") parts.push_back(entry.path());
    // Only file names are compared, so the package's file takes its place among the system files
    // by name, whatever folder it lives in.
    std::sort(parts.begin(), parts.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    std::string cidfmap;
    for (const fs::path& part : parts) cidfmap += ReadFile(part);
    fs::create_directories(fs::path(folder) / "CIDFont");
    WriteFile(folder + "/cidfmap", cidfmap);
    // create_symlink throws if the link already exists, so each call needs a folder not used
    // before.
    fs::create_symlink(PackageHeiseiMinFont(), fs::path(folder) / "CIDFont" / "HeiseiMin-W3");
    return "-I" + folder;
}

}  // namespace runtest

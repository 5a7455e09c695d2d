/*
 * Finds and drives the converter for one conversion. ConverterFileName gives its name,
 * FindConverter where it is, TessvikArguments its arguments, and ConversionFailure turns the end
 * of the run into a notice or nothing.
 */
#include "conversion.h"

#include "path_names.h"
#include "reports.h"
#include "text_rules.h"

namespace launcher {

// The extension is everything from the last dot of the launcher's name: "Orvane.exe" gives
// "Tessvik.exe", "orvane" gives "Tessvik".
std::string ConverterFileName(const std::string& launcherPath) {
    std::string name = FileNamePart(launcherPath);
    std::size_t dot = name.rfind('.');
    return "Tessvik" + (dot == std::string::npos ? std::string() : name.substr(dot));
}

std::string FindConverter(const std::string& currentFolder, const std::string& appDir, const std::string& exeName,
                          const System& system) {
    // The current folder is tried first, so a converter there wins over the one beside the
    // launcher.
    for (const std::string& folder : {currentFolder, appDir}) {
        std::string exe = PathIn(folder, exeName);
        if (system.IsFile(exe)) return exe;
    }
    return {};
}

std::vector<std::string> TessvikArguments(const std::string& input, const std::string& pdf) {
    return {input, "-o", pdf, "-b"};
}

std::optional<Notice> ConversionFailure(const RunOutcome& outcome, const TMemIniFile& settingsAfter,
                                        Language language) {
    // The order matters: a crash, then a nonzero exit, and only then an [ERROR] section, read only
    // after a normal end.
    if (outcome.crashed) return ConverterCrashNotice(language);
    if (outcome.exitCode != 0) return ConverterExitNotice(outcome.exitCode, outcome.errorOutput, language);
    // The converter answers through the settings file; a recorded error means no result.
    if (settingsAfter.SectionExists("ERROR"))
        return ConverterErrorNotice(settingsAfter.ReadString("ERROR", "error", ""),
                                    settingsAfter.ReadString("ERROR", "message", ""), language);
    return std::nullopt;
}

}  // namespace launcher

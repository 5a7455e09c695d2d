#pragma once
// One conversion as the launcher runs it: where the converter is, the arguments it gets, and what
// its end means for the window.
#include <optional>
#include <string>
#include <vector>

#include "memini.h"
#include "notices.h"
#include "system.h"
#include "texts.h"

namespace launcher {

// The converter's name: Tessvik, with the extension the launcher's own executable has (".exe"
// where programs carry one).
std::string ConverterFileName(const std::string& launcherPath);

// The converter in the current folder, else the one beside the launcher; empty when neither is
// there.
std::string FindConverter(const std::string& currentFolder, const std::string& appDir, const std::string& exeName,
                          const System& system);

// The converter's argument vector for one conversion: the input, -o and the PDF, -b.
std::vector<std::string> TessvikArguments(const std::string& input, const std::string& pdf);

// What a run's end means: nothing to say when it ran and recorded no error, otherwise what the
// standard error box says. Only a run that ended normally has rewritten the settings file; after
// any other, an [ERROR] found there is an earlier run's and says nothing about this one.
std::optional<Notice> ConversionFailure(const RunOutcome& outcome, const TMemIniFile& settingsAfter, Language language);

}  // namespace launcher

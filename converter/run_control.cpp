// Run control's three steps: the settings loaded, a conversion reported, the settings saved.
#include "run_control.h"

#include "conversion.h"
#include "desktop_open.h"
#include "error_report.h"
#include "input_names.h"
#include "report_line.h"
#include "settings.h"

namespace {

void ReportSettingsFailure(const std::exception& e) {
    PrintText(stderr, std::string("Tessvik: ") + kIniFileName + ": " + e.what() + "\n");
    OutErrMsg(ErrorNumber::SettingsUnusable, kIniFileName);
}

// What the user and the launcher learn of a conversion: the report line and [ERROR], [main], and
// the finished PDF in the viewer.
void Report(const Outcome& outcome) {
    if (outcome.error) OutErrMsg(*outcome.error, outcome.option);
    if (!outcome.advice.empty()) PrintText(stderr, outcome.advice + "\n");
    if (const std::optional<MainRecord>& main = outcome.main) {
        ConfigSet("main", "fileName", main->fileName);
        ConfigSet("main", "Application", main->application);
        ConfigSet("main", "license", main->license);
        ConfigSet("main", "callsign", main->callsign);
    }
    // An empty file would only make the viewer show an error of its own.
    if (!outcome.pdfName.empty()) OpenWithDesktop(outcome.pdfName);
}

}  // namespace

bool LoadRunSettings() {
    try {
        ConfigLoad(kIniFileName);
    } catch (const std::exception& e) {
        ReportSettingsFailure(e);
        return false;
    }
    ConfigRemoveSection("ERROR");
    return true;
}

bool ConvertAndReport(const std::string& inFileName, const std::string& outFileName) {
    ConfigSet("Args", "inFileName", inFileName);
    ConfigSet("Args", "outFileName", outFileName);
    ConfigSetBool("Args", "Browse", true);
    try {
        Report(Tessvik(inFileName, outFileName));
    } catch (const std::exception& e) {
        PrintText(stderr, std::string("Tessvik: ") + e.what() + "\n");
        return false;
    }
    return true;
}

bool SaveRunSettings() {
    try {
        ConfigSave(kIniFileName);
    } catch (const std::exception& e) {
        ReportSettingsFailure(e);
        return false;
    }
    return true;
}

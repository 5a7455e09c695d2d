// Stands in for the launcher in the soak test: saves one model table after another through the
// launcher core's own save, until the stop file appears. Each save i writes the table of licence
// "ソーク第<i>号" and prints that licence on its own line once the save has returned.
//   model_saver <folder holding Tessvik.ini> <stop file>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "desktop_system.h"
#include "main_core.h"
#include "model_table.h"

namespace {

// The settings file on disk as the launcher keeps it; the start-up asks for the program's names,
// and a save for nothing else.
class NoDesktop : public launcher::DesktopSystem {
public:
    std::string ExecutablePath() const override { return "model_saver"; }
    std::string VersionText() const override { return {}; }
    std::string CompanyText() const override { return {}; }
    launcher::Size PrimaryScreenSize() const override { return {}; }
    bool IsFile(const std::string&) const override { return false; }
    bool IsWritableFolder(const std::string&) const override { return false; }
    std::string DocumentsFolder() const override { return {}; }
    launcher::RunOutcome RunAndWait(const std::string&, const std::vector<std::string>&) override { return {}; }
    bool OpenDocument(const std::string&) override { return false; }
    std::vector<launcher::TopWindow> TopLevelWindows() override { return {}; }
    void AskToClose(launcher::WindowId) override {}
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: model_saver <folder> <stop file>\n");
        return 2;
    }
    std::error_code e;
    std::filesystem::current_path(argv[1], e);
    if (e) return 2;
    const std::filesystem::path stopFile = argv[2];

    NoDesktop desktop;
    launcher::MainCore core(desktop, launcher::Language::English);
    core.FormCreate({});
    for (int i = 0; !std::filesystem::exists(stopFile); ++i) {
        const std::string license = "ソーク第" + std::to_string(i) + "号";
        std::vector<launcher::ModelRow> rows;
        for (int unit = 1; unit <= 3; ++unit)
            rows.push_back({static_cast<std::uint16_t>(unit), "RIG-" + std::to_string(i) + "-" + std::to_string(unit),
                            unit == 1 ? "50W" : ""});
        core.Models().SetRows(rows);
        if (std::optional<launcher::Notice> failed = core.SaveModelTable(license)) {
            std::fprintf(stderr, "model_saver: %s\n", failed->text.c_str());
            return 1;
        }
        std::printf("%s\n", license.c_str());
        std::fflush(stdout);
        // Far more often than any user saves, yet not so often that the file outgrows the test.
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    return 0;
}

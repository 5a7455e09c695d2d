#pragma once
// The launcher's system in a browser page: the page's files live in the module's memory file
// system, where the converter finds them as on disk. The settings file there is a copy of the
// one the browser keeps: the page's script takes the browser's lock, puts the kept bytes in place
// and opens a session (SetSession) before every call that reads or writes it, and keeps what the
// call left once it closes. So every write lands on a fresh reading under a lock that every tab
// of the page shares, as a desktop write does under the settings lock.
//   /tessvik/            the current folder: Tessvik.ini, JichitaiCode.txt, and the chosen file
//                        with its PDF, by its bare name (the browser tells no folder, and the
//                        PDF's header prints the name the converter is given)
//   /tessvik/installed/  the installation data the page carries, unpacked
//   /incoming/           files the browser hands the page, until the core has said what they are
#include <optional>
#include <string>
#include <vector>

#include "desktop_system.h"
#include "page_core.h"

namespace web {

class WebSystem : public launcher::DesktopSystem, public launcher::PageFiles {
public:
    static constexpr const char* kHome = "/tessvik";
    static constexpr const char* kInstalled = "/tessvik/installed";

    // Unpacks the installation data, gives the converter its fonts and works in kHome. The settings
    // file is made from the installed one on the first visit, in the first session.
    void Prepare(const std::string& packPath);
    // Whether the page's script holds the browser's lock with the kept settings in place.
    void SetSession(bool open) { session_ = open; }
    std::string SettingsPath() const;

    std::string ExecutablePath() const override;
    std::string VersionText() const override;
    std::string CompanyText() const override { return {}; }
    launcher::Size PrimaryScreenSize() const override { return {}; }
    std::optional<std::string> ReadSettings(const std::string& path) const override;
    void UpdateSettings(const std::string& path, const SettingsChange& change) override;
    bool IsFile(const std::string& path) const override;
    bool IsWritableFolder(const std::string&) const override { return false; }
    std::string DocumentsFolder() const override { return IncomingFolder(); }
    // The converter's three steps on the page's files, as its command line would run them.
    launcher::RunOutcome RunAndWait(const std::string& program, const std::vector<std::string>& arguments) override;
    // The page shows the PDF itself.
    bool OpenDocument(const std::string& path) override { return IsFile(path); }
    std::vector<launcher::TopWindow> TopLevelWindows() override { return {}; }
    void AskToClose(launcher::WindowId) override {}

    std::string IncomingFolder() const override { return "/incoming"; }
    std::string KeepChosen(const std::string& incoming) override;
    void DiscardIncoming() override;
    std::optional<std::string> ConverterRefuses(const std::string& settingsPath) override;
    void SettleSettings() override;

private:
    std::string ConverterPath() const;
    void RequireSession(const std::string& path) const;

    bool session_ = false;
    std::string chosen_;  // the chosen file's name, as KeepChosen gave it
};

}  // namespace web

#include <emscripten/emscripten.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "converter_entry.h"
#include "file_read.h"
#include "installation_pack.h"
#include "path_names.h"
#include "settings_text.h"
#include "web_system.h"

namespace web {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCheck = "/check";
// Where a chosen file goes whose name is one of the page's own files (a file named Tessvik.ini,
// say): beside them it would take their place.
constexpr const char* kApart = "chosen";

// What the converter wrote on standard error since the last call: the page's script collects
// those lines (its printErr).
EM_JS(int, ErrorOutputSize, (), { return lengthBytesUTF8(Module.tessvikErrors.join("\n")) + 1; });
EM_JS(void, TakeErrorOutput, (char* to, int size), {
    stringToUTF8(Module.tessvikErrors.join("\n"), to, size);
    Module.tessvikErrors = [];
});

std::string ErrorOutput() {
    std::string text(static_cast<std::size_t>(ErrorOutputSize()), '\0');
    TakeErrorOutput(text.data(), static_cast<int>(text.size()));
    text.resize(text.find('\0'));
    return text;
}

void Empty(const std::string& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
}

// Run control's three steps, each only when the one before let the run go on.
bool RunConverter(const std::string& input, const std::string& output) {
    return tessvik_load_settings() && tessvik_convert(input.c_str(), output.c_str()) && tessvik_save_settings();
}

}  // namespace

void WebSystem::Prepare(const std::string& packPath) {
    std::optional<std::string> packed = files::ReadIfExists(packPath, std::size_t{64} << 20);
    if (!packed) throw std::runtime_error("the page's installation data is missing");
    UnpackInstallation(*packed, kInstalled);
    fs::remove(packPath);
    fs::copy_file(fs::path(kInstalled) / "JichitaiCode.txt", fs::path(kHome) / "JichitaiCode.txt",
                  fs::copy_options::overwrite_existing);
    Empty(IncomingFolder());
    if (chdir(kHome) != 0) throw std::runtime_error("the page's folder cannot be entered");
    const std::string fonts = std::string(kInstalled) + "/fonts/";
    tessvik_use_rare_fonts((fonts + "tessvik-rare-mincho.ttf").c_str(), (fonts + "tessvik-rare-serif.ttf").c_str());
    ErrorOutput();
}

void WebSystem::SettleSettings() {
    const std::string installed = std::string(kInstalled) + "/Tessvik.ini";
    RequireSession(SettingsPath());
    if (ReadSettings(SettingsPath())) {
        // As the desktop's start scripts do: codes this page carries and the file lacks are added.
        // A file it cannot read is left for the core to tell about.
        tessvik_add_missing_codes(installed.c_str(), SettingsPath().c_str());
        ErrorOutput();
        return;
    }
    UpdateSettings(SettingsPath(), [&](const std::optional<std::string>& current) {
        if (current) return *current;  // another tab was first
        return files::ReadIfExists(installed, settingsfile::kMaxSettingsBytes).value_or(std::string());
    });
}

std::string WebSystem::SettingsPath() const { return launcher::PathIn(kHome, launcher::cIniName); }

std::string WebSystem::ExecutablePath() const { return launcher::PathIn(kHome, "Orvane"); }

std::string WebSystem::ConverterPath() const { return launcher::PathIn(kHome, "Tessvik"); }

std::string WebSystem::VersionText() const { return ORVANE_VERSION; }

void WebSystem::RequireSession(const std::string& path) const {
    // A read outside a session could be another tab's stale copy, and a write would be lost.
    if (!session_ && path == SettingsPath()) throw std::logic_error("the settings file was used outside a session");
}

std::optional<std::string> WebSystem::ReadSettings(const std::string& path) const {
    RequireSession(path);
    return DesktopSystem::ReadSettings(path);
}

void WebSystem::UpdateSettings(const std::string& path, const SettingsChange& change) {
    RequireSession(path);
    DesktopSystem::UpdateSettings(path, change);
}

bool WebSystem::IsFile(const std::string& path) const {
    if (path == ConverterPath()) return true;  // no file: the converter is in the module
    std::error_code ignored;
    return !path.empty() && fs::is_regular_file(path, ignored);
}

launcher::RunOutcome WebSystem::RunAndWait(const std::string& program, const std::vector<std::string>& arguments) {
    launcher::RunOutcome outcome;
    // The converter's command line as the core gives it: the input, -o and the PDF, -b.
    if (program != ConverterPath() || arguments.size() < 3 || arguments[1] != "-o") return outcome;
    outcome.started = true;
    ErrorOutput();
    outcome.exitCode = RunConverter(arguments[0], arguments[2]) ? 0 : 1;
    outcome.errorOutput = ErrorOutput();
    return outcome;
}

std::string WebSystem::KeepChosen(const std::string& incoming) {
    std::error_code ignored;
    if (!chosen_.empty()) {
        // The file chosen before and its PDFs, whichever way the option stood.
        for (bool beside : {true, false}) fs::remove(fs::path(kHome) / launcher::PdfNameFor(chosen_, beside), ignored);
        fs::remove(fs::path(kHome) / chosen_, ignored);
    }
    fs::remove_all(fs::path(kHome) / kApart, ignored);
    const std::string name = launcher::FileNamePart(incoming);
    const bool ours = name.starts_with('.') || name == launcher::cIniName || name == "JichitaiCode.txt" ||
                      name == launcher::FileNamePart(kInstalled) || name == kApart;
    chosen_ = ours ? launcher::PathIn(kApart, name) : name;
    fs::create_directories((fs::path(kHome) / chosen_).parent_path());
    fs::rename(incoming, fs::path(kHome) / chosen_);
    DiscardIncoming();
    return chosen_;
}

void WebSystem::DiscardIncoming() { Empty(IncomingFolder()); }

std::optional<std::string> WebSystem::ConverterRefuses(const std::string& settingsPath) {
    // The converter's own reading of it, as the next conversion would read it, in a folder of its own.
    Empty(kCheck);
    fs::copy_file(settingsPath, fs::path(kCheck) / launcher::cIniName);
    ErrorOutput();
    if (chdir(kCheck) != 0) throw std::runtime_error("the page's folder cannot be entered");
    bool read = tessvik_load_settings();
    chdir(kHome);
    fs::remove_all(kCheck);
    std::string said = ErrorOutput();
    if (read) return std::nullopt;
    return said;
}

}  // namespace web

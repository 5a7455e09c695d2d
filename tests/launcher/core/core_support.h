#pragma once
// The launcher core's tests run without a window, here and on Windows alike: a system that keeps
// its files in memory and records what the core asks of it, a temporary folder for the desktop
// system's tests, whole-file reads and writes, all through the standard library.
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "memini.h"
#include "system.h"

namespace coretest {

namespace fs = std::filesystem;

inline fs::path Path(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }
inline std::string Text(const fs::path& p) {
    std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(Path(path), std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(Path(path), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// An INI text as the launcher writes it, from lines joined with CR LF, byte-order mark first.
inline std::string IniBytes(std::initializer_list<std::string> lines) {
    std::string out = "\xEF\xBB\xBF";
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

inline launcher::TMemIniFile ParsedIni(const std::string& bytes) {
    std::optional<launcher::TMemIniFile> ini = launcher::TMemIniFile::FromBytes(bytes);
    if (!ini) throw std::runtime_error("settings bytes do not decode");
    return std::move(*ini);
}

// A fresh folder on disk for as long as it lives, for the desktop system's own tests; the core's
// tests keep their files in the fake system's memory.
class TempDir {
public:
    TempDir() {
        std::random_device seed;
        dir_ = fs::temp_directory_path() / ("orvane-core-" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(dir_);
        dir_ = fs::canonical(dir_);
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string path() const { return Text(dir_); }
    std::string file(const std::string& name) const { return Text(dir_ / Path(name)); }

private:
    fs::path dir_;
};

// The system as the core sees it, with its files in memory: a current folder, the settings file
// and whatever the stand-in converter writes, recorded requests. Nothing touches the disk or the
// process's current directory.
class FakeSystem : public launcher::System {
public:
    // Absolute on either system: the core takes names against it.
    std::string folder = fs::path::preferred_separator == '\\' ? "C:\\ham" : "/home/ham";
    std::map<std::string, std::string> files;  // by the path's normal form
    std::string exePath = Text(Path("/opt/radio/Orvane").make_preferred());
    launcher::Size screen{1920, 1080};
    std::vector<launcher::TopWindow> windows;
    std::vector<launcher::WindowId> closed;
    std::vector<std::string> opened;
    bool openSucceeds = true;
    std::string documents = "documents";
    std::set<std::string> writable;  // the folders the user may write
    // The stand-in converter: gets the program and arguments, returns how it ended. Absent: the
    // program could not be started.
    std::function<launcher::RunOutcome(const std::string&, const std::vector<std::string>&)> converter;
    std::string lastProgram;
    std::vector<std::string> lastArguments;
    int runs = 0;
    mutable int settingsReads = 0;  // whole readings of the settings file, locked or not

    // A name in the current folder, as the core spells it.
    std::string file(const std::string& name) const { return Text(Path(folder) / Path(name)); }
    void Write(const std::string& path, const std::string& bytes) { files[Key(path)] = bytes; }
    void Remove(const std::string& path) { files.erase(Key(path)); }
    bool Exists(const std::string& path) const { return files.count(Key(path)) > 0; }
    // The file's bytes; empty when there is none.
    std::string Read(const std::string& path) const {
        auto f = files.find(Key(path));
        return f == files.end() ? std::string() : f->second;
    }

    std::string ExecutablePath() const override { return exePath; }
    std::string VersionText() const override { return "1.2.3"; }
    std::string CompanyText() const override { return {}; }
    launcher::Size PrimaryScreenSize() const override { return screen; }
    std::string CurrentFolder() const override { return folder; }
    std::optional<std::string> ReadSettings(const std::string& path) const override {
        ++settingsReads;
        auto f = files.find(Key(path));
        return f == files.end() ? std::nullopt : std::optional<std::string>(f->second);
    }
    void UpdateSettings(const std::string& path, const SettingsChange& change) override {
        ++settingsReads;
        auto f = files.find(Key(path));
        std::string bytes = change(f == files.end() ? std::nullopt : std::optional<std::string>(f->second));
        files[Key(path)] = bytes;
    }
    bool IsFile(const std::string& path) const override { return !path.empty() && Exists(path); }
    bool IsWritableFolder(const std::string& path) const override { return writable.count(path) > 0; }
    std::string DocumentsFolder() const override { return documents; }
    launcher::RunOutcome RunAndWait(const std::string& program, const std::vector<std::string>& arguments) override {
        ++runs;
        lastProgram = program;
        lastArguments = arguments;
        if (!converter) return {};
        launcher::RunOutcome outcome = converter(program, arguments);
        outcome.started = true;
        return outcome;
    }
    bool OpenDocument(const std::string& path) override {
        opened.push_back(path);
        return openSucceeds;
    }
    std::vector<launcher::TopWindow> TopLevelWindows() override { return windows; }
    void AskToClose(launcher::WindowId id) override { closed.push_back(id); }

private:
    static std::string Key(const std::string& path) { return Text(Path(path).lexically_normal()); }
};

}  // namespace coretest

#pragma once
// The launcher core's tests run without a window, here and on Windows alike: a system that records
// what the core asks of it, a temporary current folder, whole-file reads and writes, all through
// the standard library.
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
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

// A fresh folder made the current directory for as long as it lives.
class TempCwd {
public:
    TempCwd() : old_(fs::current_path()) {
        std::random_device seed;
        dir_ = fs::temp_directory_path() / ("orvane-core-" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(dir_);
        dir_ = fs::canonical(dir_);
        fs::current_path(dir_);
    }
    ~TempCwd() {
        std::error_code ignored;
        fs::current_path(old_, ignored);
        fs::remove_all(dir_, ignored);
    }
    TempCwd(const TempCwd&) = delete;
    TempCwd& operator=(const TempCwd&) = delete;
    std::string path() const { return Text(dir_); }
    std::string file(const std::string& name) const { return Text(dir_ / Path(name)); }

private:
    fs::path old_;
    fs::path dir_;
};

// The system as the core sees it: real files, a stand-in converter, recorded requests.
class FakeSystem : public launcher::System {
public:
    std::string exePath = Text(Path("/opt/radio/Orvane").make_preferred());
    launcher::Size screen{1920, 1080};
    std::vector<launcher::TopWindow> windows;
    std::vector<launcher::WindowId> closed;
    std::vector<std::string> opened;
    bool openSucceeds = true;
    std::string documents = "documents";
    // The stand-in converter: gets the program and arguments, returns how it ended. Absent: the
    // program could not be started.
    std::function<launcher::RunOutcome(const std::string&, const std::vector<std::string>&)> converter;
    std::string lastProgram;
    std::vector<std::string> lastArguments;
    int runs = 0;

    std::string ExecutablePath() const override { return exePath; }
    std::string VersionText() const override { return "1.2.3"; }
    std::string CompanyText() const override { return {}; }
    launcher::Size PrimaryScreenSize() const override { return screen; }
    bool IsFile(const std::string& path) const override {
        std::error_code e;
        return !path.empty() && fs::is_regular_file(Path(path), e);
    }
    bool IsWritableFolder(const std::string& path) const override {
        std::error_code e;
        return fs::is_directory(Path(path), e) && writable.count(path);
    }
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

    std::set<std::string> writable;  // the folders the user may write
};

}  // namespace coretest

#pragma once
// What the launcher's core asks of the system it runs on, and all it asks: the core touches no file,
// folder, process or window itself. Each view supplies one: the desktop views through
// DesktopSystem (launcher/desktop/) and their platform layer, tests through a fake with the files
// in memory. Everything is UTF-8; paths are as the system spells them. The settings file travels
// as bytes, so that a system without files of its own can keep it elsewhere.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace launcher {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

using WindowId = std::uint64_t;

struct TopWindow {
    WindowId id = 0;
    std::string title;
};

// How a started program ended.
struct RunOutcome {
    bool started = false;
    bool crashed = false;  // ended abnormally instead of returning
    int exitCode = 0;
    std::string errorOutput;  // what it wrote on its standard error (its last lines)
};

class System {
public:
    virtual ~System() = default;

    // The running launcher's own executable, a full path.
    virtual std::string ExecutablePath() const = 0;
    virtual std::string VersionText() const = 0;
    virtual std::string CompanyText() const = 0;  // may be empty
    virtual Size PrimaryScreenSize() const = 0;

    // The folder relative names are taken against: the settings file's, the converter's.
    virtual std::string CurrentFolder() const = 0;
    // The settings file's bytes as they are now; nothing when there is none or it cannot be read.
    virtual std::optional<std::string> ReadSettings(const std::string& path) const = 0;
    // Takes the settings lock, reads the file afresh (nothing when there is none; a file that
    // exists but cannot be read throws), replaces it with the bytes `change` makes of that reading,
    // and releases the lock. Throws what the lock or the file system throws, and what `change`
    // throws; the file then stays as it was.
    using SettingsChange = std::function<std::string(const std::optional<std::string>& current)>;
    virtual void UpdateSettings(const std::string& path, const SettingsChange& change) = 0;

    // Whether the path names an existing regular file.
    virtual bool IsFile(const std::string& path) const = 0;
    // Whether the user may create files in the folder.
    virtual bool IsWritableFolder(const std::string& path) const = 0;
    // The user's documents folder, or the home folder where there is none.
    virtual std::string DocumentsFolder() const = 0;

    // Starts the program with exactly these arguments (no shell, no quoting) in the current
    // directory, hidden, and waits for it to end while the window stays responsive.
    virtual RunOutcome RunAndWait(const std::string& program, const std::vector<std::string>& arguments) = 0;
    // Opens the document with the program the desktop associates with it; does not wait.
    virtual bool OpenDocument(const std::string& path) = 0;

    // The desktop's top-level windows with their titles; none where the desktop does not tell.
    virtual std::vector<TopWindow> TopLevelWindows() = 0;
    // Asks the window to close, as its close button would; does not wait.
    virtual void AskToClose(WindowId id) = 0;
};

}  // namespace launcher

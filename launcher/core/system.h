#pragma once
// What the launcher's core asks of the system it runs on. Each window supplies one: the Qt window
// through its platform layer, tests through a fake. Everything is UTF-8; paths are as the system
// spells them.
#include <cstdint>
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

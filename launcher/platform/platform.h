#pragma once
// What the launcher needs from the desktop it runs on. The launcher's logic talks only to this
// class; tests derive from it to pin the screen size or to watch what would be opened.
#include <QMargins>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class QWidget;

namespace platform {

using WindowId = std::uint64_t;

struct TopWindow {
    WindowId id = 0;
    QString title;  // at most kMaxTitle characters
};
constexpr int kMaxTitle = 99;

struct RunOutcome {
    bool started = false;
    bool crashed = false;  // ended by a signal instead of returning
    int exitCode = 0;
    QString errorOutput;  // what the program wrote on its standard error (its last lines)
};

// The title-bar buttons a window offers: the main window minimise and close (it has a fixed size,
// so no maximise); the model table none at all, only its own Ok and Cancel.
enum class TitleButtons { MinimizeClose, None };

// The list of the desktop's top-level windows; does nothing where the desktop offers none.
class WindowList {
public:
    virtual ~WindowList() = default;
    virtual std::vector<TopWindow> TopLevelWindows() = 0;
    // Asks the window to close, as its close button would; does not wait.
    virtual void AskToClose(WindowId id) = 0;
};
// The one for this build: X11 where available, otherwise one that lists nothing.
std::unique_ptr<WindowList> CreateWindowList();

// What the window manager puts around our own windows.
class WindowFrame {
public:
    virtual ~WindowFrame() = default;
    // Tells the window manager which buttons and functions the window has, beyond what Qt's flags
    // say; call before the window is first shown.
    virtual void SetTitleButtons(QWidget* window, TitleButtons buttons) = 0;
    // The frame the window manager will draw around the window, asked for before the window is
    // shown; empty margins when the desktop does not tell.
    virtual QMargins FrameExtents(QWidget* window) = 0;
};
std::unique_ptr<WindowFrame> CreateWindowFrame();

class Platform {
public:
    Platform();
    virtual ~Platform();

    virtual QString ExecutablePath() const;
    virtual QString VersionText() const;  // set at build time
    virtual QString CompanyText() const;  // set at build time; may be empty
    virtual QSize PrimaryScreenSize() const;

    // Starts the program with exactly these arguments (no shell, no quoting) in the current
    // directory and waits for it to end, processing this program's events every 50 ms. Its
    // standard output is dropped; its standard error is kept for the report.
    virtual RunOutcome RunAndWait(const QString& program, const QStringList& arguments);
    // Opens the document with the desktop's default application; does not wait.
    virtual bool OpenDocument(const QString& path);

    virtual std::vector<TopWindow> TopLevelWindows();
    virtual void AskToClose(WindowId id);

    // Brings the window to the front and gives it the focus.
    virtual void BringToFront(QWidget* window);

    virtual void SetTitleButtons(QWidget* window, TitleButtons buttons);
    virtual QMargins FrameExtents(QWidget* window);

private:
    std::unique_ptr<WindowList> windows_;
    std::unique_ptr<WindowFrame> frame_;
};

}  // namespace platform

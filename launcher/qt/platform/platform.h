#pragma once
// What the Qt window needs from the desktop it runs on: what the core asks (launcher::System, its
// settings file and current folder as DesktopSystem has them) and what only the window needs (its frame, its title-bar
// buttons, coming to the front, where it is). Tests derive from it to pin the screen size or to watch what would be
// opened.
#include <QMargins>
#include <QPoint>
#include <QSize>
#include <memory>
#include <optional>
#include <vector>

#include "desktop_system.h"

class QWidget;

namespace platform {

using launcher::TopWindow;
using launcher::WindowId;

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

class Platform : public launcher::DesktopSystem {
public:
    Platform();
    ~Platform() override;

    std::string ExecutablePath() const override;
    std::string VersionText() const override;  // set at build time
    std::string CompanyText() const override;  // set at build time; may be empty
    launcher::Size PrimaryScreenSize() const override;
    bool IsFile(const std::string& path) const override;
    bool IsWritableFolder(const std::string& path) const override;
    std::string DocumentsFolder() const override;

    // Waits processing this program's events every 50 ms; standard output is dropped, standard
    // error kept for the report.
    launcher::RunOutcome RunAndWait(const std::string& program, const std::vector<std::string>& arguments) override;
    bool OpenDocument(const std::string& path) override;

    std::vector<TopWindow> TopLevelWindows() override;
    void AskToClose(WindowId id) override;

    // Brings the window to the front and gives it the focus.
    virtual void BringToFront(QWidget* window);
    virtual void SetTitleButtons(QWidget* window, TitleButtons buttons);
    virtual QMargins FrameExtents(QWidget* window);
    // Keeps the window at the size, as far as the desktop lets it: see platform_qt.cpp.
    virtual void KeepSize(QWidget* window, QSize size);
    // The outer window's top-left corner on the screen; nothing where the desktop does not tell a
    // window where it is (a Wayland desktop), so that no made-up position is remembered.
    virtual std::optional<QPoint> OuterPosition(QWidget* window) const;

private:
    std::unique_ptr<WindowList> windows_;
    std::unique_ptr<WindowFrame> frame_;
};

}  // namespace platform

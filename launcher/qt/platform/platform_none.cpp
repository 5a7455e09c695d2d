// Desktops without X11: viewers of an earlier PDF stay open, and the window manager is left to
// its own idea of our frames.
#include "platform.h"

namespace platform {
namespace {

class NoWindowList : public WindowList {
public:
    std::vector<TopWindow> TopLevelWindows() override { return {}; }
    void AskToClose(WindowId) override {}
};

}  // namespace

std::unique_ptr<WindowList> CreateWindowList() { return std::make_unique<NoWindowList>(); }

namespace {

class NoWindowFrame : public WindowFrame {
public:
    void SetTitleButtons(QWidget*, TitleButtons) override {}
    QMargins FrameExtents(QWidget*) override { return {}; }
};

}  // namespace

std::unique_ptr<WindowFrame> CreateWindowFrame() { return std::make_unique<NoWindowFrame>(); }

}  // namespace platform

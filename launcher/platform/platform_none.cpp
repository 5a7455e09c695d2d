// Desktops without a list of top-level windows: viewers of an earlier PDF stay open.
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

}  // namespace platform

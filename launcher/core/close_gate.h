#pragma once
// When the main window may close. Its handlers wait for the converter and show message boxes, and
// the window's events go on meanwhile: a close asked for then would pull the window from under a
// running handler. It waits until the last handler has returned, then happens.
namespace launcher {

class CloseGate {
public:
    void Enter() { ++running_; }
    // True when the last handler has returned and a close waited for it: the view closes now.
    bool Leave() {
        if (--running_ > 0 || !pending_) return false;
        pending_ = false;
        return true;
    }
    // True when the window may close now; otherwise the close waits for Leave.
    bool MayClose() {
        pending_ = running_ > 0;
        return !pending_;
    }

private:
    int running_ = 0;
    bool pending_ = false;
};

}  // namespace launcher

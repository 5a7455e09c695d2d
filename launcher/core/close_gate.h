#pragma once
// When the main window may close. Its handlers wait for the converter and show message boxes, and
// the window's events go on meanwhile: a close asked for then would pull the window from under a
// running handler. It waits until the last handler has returned, then happens.
#include <functional>
#include <utility>

namespace launcher {

class CloseGate {
public:
    // `closeLater` asks the window to close once the handler that returns last has returned (a
    // posted close, not one from inside the handler).
    explicit CloseGate(std::function<void()> closeLater = {}) : closeLater_(std::move(closeLater)) {}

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

    // One handler in progress, for as long as it lives: every handler of the window holds one.
    class Running {
    public:
        explicit Running(CloseGate& gate) : gate_(gate) { gate_.Enter(); }
        ~Running() {
            if (gate_.Leave() && gate_.closeLater_) gate_.closeLater_();
        }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        CloseGate& gate_;
    };

private:
    int running_ = 0;
    bool pending_ = false;
    std::function<void()> closeLater_;
};

}  // namespace launcher

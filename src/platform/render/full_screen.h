#pragma once
// Whether the window fills the screen, and the one way to change it, for the F11 key and the
// grown-ups' corner alike. The windowed run installs the switch; without one (headless runs,
// tests) a request only changes what is reported.
#include <functional>

#include "platform/core/system.h"

namespace aj {

class World;

class FullScreen final : public System {
public:
    /// Makes the window fill the screen (true) or not; true when the window took it.
    using Switch = std::function<bool(bool)>;

    explicit FullScreen(World&) {}
    /// The window's state as it opened, and the switch that changes it.
    void attach(bool on, Switch change) {
        on_ = on;
        change_ = std::move(change);
    }
    bool on() const { return on_; }
    void set(bool on) {
        if (!change_ || change_(on)) on_ = on;
    }
    void toggle() { set(!on_); }

private:
    bool on_ = false;
    Switch change_;
};

}  // namespace aj

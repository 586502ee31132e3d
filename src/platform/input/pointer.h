#pragma once
// The pointer as the game reads it each frame: did button 0 go down, did it go up, and where
// is it on screen (pixels, origin top-left). Mouse button 0 and a single touch feed it.
#include <deque>
#include <functional>

#include "platform/core/math.h"

namespace aj {

class Pointer {
public:
    bool downThisFrame() const { return down_; }
    bool upThisFrame() const { return up_; }
    bool isHeld() const { return held_; }
    Vec2 screenPosition() const { return position_; }

    /// Size of the screen the positions refer to.
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 s) {
        if (listener_ && (s.x != screenSize_.x || s.y != screenSize_.y)) listener_(Feed::Screen, s);
        screenSize_ = s;
    }

    /// What reaches the pointer from outside, in the order it comes: recording a session sees
    /// every press, move, release and change of screen size through one listener.
    enum class Feed { Down, Up, Move, Screen };
    void setListener(std::function<void(Feed, Vec2)> listener) { listener_ = std::move(listener); }

    // --- feeding, between frames. A frame reads at most one press or release, at the place it
    // happened; what arrived after it is read by the next frames, so no tap is lost to a frame
    // that can only handle one of them and no press is judged where the finger went on to.
    void press(Vec2 screen);
    void release(Vec2 screen);
    void move(Vec2 screen);
    /// Sets this frame's state exactly as given (tests of the one-frame tap).
    void setFrame(bool down, bool up, Vec2 screen);

    /// Called by the world at the start of a frame.
    void beginFrame();

private:
    struct Event {
        enum Kind { Down, Up, Move } kind;
        Vec2 at;
    };
    std::deque<Event> queue_;
    bool down_ = false, up_ = false, held_ = false;
    bool forced_ = false;
    Vec2 position_{};
    Vec2 screenSize_{2048, 1536};
    std::function<void(Feed, Vec2)> listener_;
};

}  // namespace aj

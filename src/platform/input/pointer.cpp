#include "platform/input/pointer.h"

namespace aj {

void Pointer::press(Vec2 s) {
    if (listener_) listener_(Feed::Down, s);
    queue_.push_back({Event::Down, s});
}
void Pointer::release(Vec2 s) {
    if (listener_) listener_(Feed::Up, s);
    queue_.push_back({Event::Up, s});
}
void Pointer::move(Vec2 s) {
    if (listener_) listener_(Feed::Move, s);
    queue_.push_back({Event::Move, s});
}

void Pointer::setFrame(bool down, bool up, Vec2 s) {
    down_ = down;
    up_ = up;
    position_ = s;
    if (down) held_ = true;
    if (up) held_ = false;
    forced_ = true;
}

void Pointer::beginFrame() {
    if (forced_) {  // a state set for this frame stands; it is cleared at the next frame
        forced_ = false;
        return;
    }
    down_ = up_ = false;
    // A frame takes the events up to and including its one press or release, and no further:
    // the press is judged where the finger went down (a quick drag may be well past the thing
    // it began on by the time the frame comes), a release where it came up, and what follows
    // (the first moves of the drag, a release in the same frame) is the next frame's.
    while (!queue_.empty() && !down_ && !up_) {
        const Event e = queue_.front();
        queue_.pop_front();
        position_ = e.at;
        if (e.kind == Event::Down) {
            down_ = true;
            held_ = true;
        } else if (e.kind == Event::Up) {
            up_ = true;
            held_ = false;
        }
    }
}

}  // namespace aj

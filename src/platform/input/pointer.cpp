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
    while (!queue_.empty()) {
        const Event e = queue_.front();
        if (e.kind == Event::Down && (down_ || up_)) break;  // one transition of each kind per frame
        if (e.kind == Event::Up && up_) break;
        queue_.pop_front();
        position_ = e.at;
        if (e.kind == Event::Down) {
            down_ = true;
            held_ = true;
        } else if (e.kind == Event::Up) {
            if (down_) {  // pressed in this very frame: release next frame
                queue_.push_front(e);
                break;
            }
            up_ = true;
            held_ = false;
        }
    }
}

}  // namespace aj

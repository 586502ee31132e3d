#pragma once
// Turns SDL mouse and touch events into the world's pointer: the left mouse button and the
// first finger down are both button 0; other fingers are ignored while one is down. Positions
// are in renderer output pixels (HiDPI-aware).
#include <SDL.h>

#include "platform/input/pointer.h"

namespace aj {

class SdlPointerFeed {
public:
    /// `scale` maps window coordinates to output pixels; `output` is the output size in pixels.
    void handle(const SDL_Event& e, Pointer& pointer, Vec2 scale, Vec2 output);

private:
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace aj

/*
 * Translates each SDL event into at most one press, move or release on the pointer. Mouse
 * positions arrive in window coordinates and finger positions as fractions of the window, so each
 * kind has its own factor.
 */
#include "app/sdl_pointer_feed.h"

namespace aj {

void SdlPointerFeed::handle(const SDL_Event& e, Pointer& p, Vec2 scale, Vec2 output) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL makes up from touches are skipped, or one tap would press
            // twice.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                p.press({e.button.x * scale.x, e.button.y * scale.y});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                p.release({e.button.x * scale.x, e.button.y * scale.y});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) p.move({e.motion.x * scale.x, e.motion.y * scale.y});
            break;
        case SDL_FINGERDOWN:
            if (!fingerDown_) {
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
                // A finger halfway across a 2048 pixel output arrives as 0.5 and becomes 1024.
                p.press({e.tfinger.x * output.x, e.tfinger.y * output.y});
            }
            break;
        case SDL_FINGERMOTION:
            if (fingerDown_ && e.tfinger.fingerId == finger_) p.move({e.tfinger.x * output.x, e.tfinger.y * output.y});
            break;
        case SDL_FINGERUP:
            // Only the finger that pressed can release. One still resting afterwards takes over
            // only by a new touch.
            if (fingerDown_ && e.tfinger.fingerId == finger_) {
                fingerDown_ = false;
                p.release({e.tfinger.x * output.x, e.tfinger.y * output.y});
            }
            break;
        default: break;
    }
}

}  // namespace aj

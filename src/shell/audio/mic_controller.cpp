/*
 * ActivateMic() enables the mouth animator, starts the rise and starts Delay(), which waits and
 * then calls DeactivateMic() to undo both.
 */
#include "shell/audio/mic_controller.h"

#include "platform/core/game_object.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

namespace aj {

void MicController::awake() {
    // Stays empty when there is no renderer, and DeactivateMic() then leaves the sprite alone.
    if (agiz)
        if (auto* r = agiz->gameObject().get<SpriteRenderer>()) restMouth_ = r->sprite;
}

void MicController::ActivateMic(float lenght) {
    if (agiz) agiz->setEnabled(true);
    if (upPos) moveTo(gameObject(), upPos->position(), {.duration = kRiseSeconds});
    // Each call has its own wait: 5 s asked at 0 s and 4 s asked at 2 s lower it at 5 s and again
    // at 6 s.
    startRoutine(Delay(lenght));
}

void MicController::DeactivateMic() {
    if (agiz) {
        agiz->setEnabled(false);
        // A stopped animator holds whatever frame it was on; a silent announcer shuts the mouth.
        if (auto* r = agiz->gameObject().get<SpriteRenderer>(); r && !restMouth_.empty()) r->sprite = restMouth_;
    }
    if (downPos) moveTo(gameObject(), downPos->position(), {.duration = kLowerSeconds});
}

Routine MicController::Delay(float lenght) {
    co_await wait(lenght);
    DeactivateMic();
}

}  // namespace aj

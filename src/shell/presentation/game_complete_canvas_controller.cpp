/*
 * Shows the panel's content and starts its tweens in one call to Load, skipping any reference or
 * marker that is not set. The tweens ignore the time scale, so they also run while the game is
 * paused.
 */
#include "shell/presentation/game_complete_canvas_controller.h"

#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "shell/presentation/ui_elements_animation_positions.h"

namespace aj {

void GameCompleteCanvasController::Load() {
    if (GameObject* content = kContent.in(&gameObject())) content->setActive(true);
    for (GameObject* c : {char1, char2, char3, char4}) {
        auto* marks = c ? c->get<UIElementsAnimationPositions>() : nullptr;
        // A character without both markers' component and a final marker stays where it is.
        if (!marks || !marks->finalPosition) continue;
        moveTo(*c, marks->finalPosition->position(), {.duration = 1, .ease = Ease::Linear, .ignoreTimeScale = true});
    }
    if (gameCompletedImage) {
        const float s = kCompletedImageScale;
        scaleTo(*gameCompletedImage, {s, s, s}, {.duration = 1, .ease = Ease::Spring, .ignoreTimeScale = true});
    }
    if (spinEffect) {
        const float s = kSpinEffectScale;
        scaleTo(*spinEffect, {s, s, s}, {.duration = 2, .ease = Ease::Linear, .ignoreTimeScale = true});
    }
}

}  // namespace aj

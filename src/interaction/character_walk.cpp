/*
 * Expresses a walk as one linear tween that reports to the controller's object by method name.
 */
#include "interaction/character_walk.h"

#include "platform/core/game_object.h"

namespace aj {

TweenHandle walkCharacter(Component& controller, GameObject* character, Vec3 pos, float seconds,
                          const std::string& onComplete, Arg arg) {
    // The completion does not run either, so a sequence that continues from it stops here.
    if (!character) return {};
    return moveTo(*character, pos,
                  {.duration = seconds,
                   .ease = Ease::Linear,
                   .ignoreTimeScale = true,
                   .onComplete = {&controller.gameObject(), onComplete, arg}});
}

}  // namespace aj

/*
 * Starts linear, real-time moves in two forms: one returns a handle to await, the other also names
 * a method to run at the end. Without a character both return an empty handle and start nothing.
 */
#include "interaction/character_walk.h"

#include "platform/core/game_object.h"

namespace aj {

namespace {
TweenDef walk(float seconds) { return {.duration = seconds, .ease = Ease::Linear, .ignoreTimeScale = true}; }
}  // namespace

TweenHandle walkCharacter(GameObject* character, Vec3 pos, float seconds) {
    return character ? moveTo(*character, pos, walk(seconds)) : TweenHandle{};
}

TweenHandle walkCharacter(Component& controller, GameObject* character, Vec3 pos, float seconds,
                          const std::string& onComplete, Arg arg) {
    if (!character) return {};
    // The completion is given as an object and a method name, so the controller must register that
    // method in describe.
    return moveTo(*character, pos,
                  {.duration = seconds,
                   .ease = Ease::Linear,
                   .ignoreTimeScale = true,
                   .onComplete = {&controller.gameObject(), onComplete, arg}});
}

}  // namespace aj

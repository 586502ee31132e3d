/*
 * Fires the animation trigger, then waits a fixed time, whatever the animation's own length,
 * before loading the menu.
 */
#include "shell/flow/splash.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/animator.h"

namespace aj {

void Splash::start() {
    if (Animator* a = gameObject().get<Animator>()) a->setTrigger("Splash");
    startRoutine(Delay());
}

Routine Splash::Delay() {
    co_await wait(kShowSeconds);
    world().loadScene(kMenuPosition);
}

}  // namespace aj

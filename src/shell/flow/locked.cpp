/*
 * Keeps the padlock picture in step with `locked` and remembers the scale the station woke with.
 */
#include "shell/flow/locked.h"

#include "platform/core/game_object.h"

namespace aj {

void Locked::awake() { restScale_ = gameObject().localScale(); }

void Locked::lateUpdate() {
    if (lockIcon && lockIcon->activeSelf() != locked) lockIcon->setActive(locked);
}

}  // namespace aj

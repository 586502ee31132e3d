/*
 * Keeps the padlock picture in step with `locked` and remembers the scale the station woke with
 * for later jolts.
 */
#include "shell/flow/locked.h"

#include "platform/core/game_object.h"

namespace aj {

void Locked::awake() { restScale_ = gameObject().localScale(); }

void Locked::lateUpdate() { showLockIcon(); }

void Locked::setLocked(bool value) {
    locked = value;
    showLockIcon();
}

void Locked::showLockIcon() {
    if (lockIcon && lockIcon->activeSelf() != locked) lockIcon->setActive(locked);
}

}  // namespace aj

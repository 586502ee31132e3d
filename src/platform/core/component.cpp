/*
 * Passes a component's timed work to the world, with routines filed under the component's uid, and
 * turns changes of the enabled flag into onEnable and onDisable calls.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace aj {

World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (owner_) owner_->world().structureChanged();
    // The new flag is already stored; before awake or on an inactive object only the hook is
    // skipped.
    if (!awoken_ || !owner_ || !owner_->activeInHierarchy()) return;
    if (e) onEnable();
    else onDisable();
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::startRoutine(Routine r) {
    // A component on its way out starts nothing that would outlive it.
    if (destroyed_ || owner_->isDestroyed()) return;
    world().scheduler().start(uid_, std::move(r));
}

void Component::stopRoutines() { world().scheduler().cancel(uid_); }

void Component::invoke(std::string_view method, float seconds, Arg arg) {
    world().invoke(*owner_, method, seconds, arg);
}

}  // namespace aj

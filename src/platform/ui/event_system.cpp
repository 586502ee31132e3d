/*
 * Forwards selection and hit queries to the world's UiSystem, which holds the state. Enabling
 * registers the component there, and current() reads that registration.
 */
#include "platform/ui/event_system.h"

#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

namespace aj {

void EventSystem::onEnable() { world().system<UiSystem>().eventSystem = this; }

void EventSystem::onDisable() {
    // Clears the registration only if it is still this one, so disabling an older event system
    // does not unregister the one enabled after it.
    if (auto* ui = world().findSystem<UiSystem>(); ui && ui->eventSystem == this) ui->eventSystem = nullptr;
}

EventSystem* EventSystem::current(World& w) {
    auto* ui = w.findSystem<UiSystem>();
    return ui ? ui->eventSystem : nullptr;
}

GameObject* EventSystem::currentSelectedGameObject() const { return world().system<UiSystem>().selected(); }
void EventSystem::setSelectedGameObject(GameObject* o) { world().system<UiSystem>().setSelected(o); }

bool EventSystem::isPointerOverControl() const {
    return world().system<UiSystem>().controlAt(world().pointer().screenPosition()) != nullptr;
}

bool EventSystem::isPointerOverGameObject() const {
    return world().system<UiSystem>().hit(world().pointer().screenPosition()) != nullptr;
}

}  // namespace aj

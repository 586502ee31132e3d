#pragma once
// One `instance` per type and world. With `isPersistant` the first copy survives scene loads and
// later copies (brought by a reloaded scene) destroy their object; without it the latest copy
// takes the slot. The slots live in the world, so the next world (a test, a restart) starts empty.
#include <cstdint>
#include <unordered_map>

#include "platform/core/component.h"
#include "platform/core/component_class.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/system.h"
#include "platform/core/world.h"

namespace aj {

/// The copy of each singleton type that holds its slot, by class number.
class Singletons final : public System {
public:
    explicit Singletons(World&) {}
    Component* slot(uint32_t type) const {
        auto it = slots_.find(type);
        return it == slots_.end() ? nullptr : it->second;
    }
    void take(uint32_t type, Component& c) { slots_[type] = &c; }
    void release(uint32_t type, const Component& c) {
        if (slot(type) == &c) slots_.erase(type);
    }

private:
    std::unordered_map<uint32_t, Component*> slots_;
};

template <class T>
class Singleton : public Component {
public:
    bool isPersistant = false;

    /// The copy that holds the slot in `w`, or none.
    static T* instance(World& w) {
        const Singletons* s = w.findSystem<Singletons>();
        return s ? static_cast<T*>(s->slot(classId<T>())) : nullptr;
    }

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("isPersistant", &Self::isPersistant);
    }

    void awake() override { Awake(); }
    /// The persistence rule; a derived type that needs its own creation step calls this first.
    virtual void Awake() {
        T* held = instance(world());
        if (isPersistant && held && !held->gameObject().isDestroyed()) {
            world().destroy(gameObject());
            return;
        }
        world().template system<Singletons>().take(classId<T>(), *this);
        if (isPersistant) world().keepAcrossLoads(gameObject());
    }
    void onDestroy() override {
        if (Singletons* s = world().template findSystem<Singletons>()) s->release(classId<T>(), *this);
    }
};

class SingletonObject : public Singleton<SingletonObject> {};

}  // namespace aj

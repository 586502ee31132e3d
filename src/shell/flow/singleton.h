#pragma once
// One static `instance` per type. With `isPersistant` the first copy survives scene loads and
// later copies (brought by a reloaded scene) destroy their object; without it the latest copy
// takes the slot.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace aj {

template <class T>
class Singleton : public Component {
public:
    static inline T* instance = nullptr;
    bool isPersistant = false;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("isPersistant", &Self::isPersistant);
    }

    void awake() override { Awake(); }
    /// The persistence rule; a derived type that needs its own creation step calls this first.
    virtual void Awake() {
        if (isPersistant) {
            if (instance && !instance->gameObject().isDestroyed()) {
                world().destroy(gameObject());
                return;
            }
            instance = self();
            world().keepAcrossLoads(gameObject());
        } else {
            instance = self();
        }
    }
    // The slot must not outlive its object: the next world (a test, a restart) starts empty.
    void onDestroy() override {
        if (instance == self()) instance = nullptr;
    }

private:
    T* self() { return static_cast<T*>(this); }
};

class SingletonObject : public Singleton<SingletonObject> {};

}  // namespace aj

#pragma once
// Base of every behaviour attached to a scene object. Life steps, in the order the world runs
// them: awake (on creation; for a scene, all awakes before any start), onEnable, start (once,
// before the first update), update, lateUpdate, onDisable, onDestroy (at frame end or unload).
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/core/arg.h"
#include "platform/core/component_class.h"
#include "platform/sequence/routine.h"

namespace aj {

class GameObject;
class World;
struct TypeInfo;

class Component {
public:
    Component() = default;
    /// Clones copy the registered fields (registry.h), never the whole object.
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    World& world() const;
    const TypeInfo* type() const { return type_; }
    uint64_t uid() const { return uid_; }

    /// A disabled component gets no start, update or lateUpdate; its timed sequences run on.
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    /// Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// Belongs to an object and has had its creation step.
    bool isAwake() const { return owner_ != nullptr && awoken_; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    /// This component as a T, or null: its registered class answers without RTTI (a class the
    /// registry does not know falls back to dynamic_cast). A final T is one number compared.
    template <class T>
    T* as() {
        if constexpr (std::is_base_of_v<Component, T>) {
            if constexpr (std::is_final_v<T>) {
                if (class_) return class_->id == classId<T>() ? static_cast<T*>(this) : nullptr;
            } else {
                if (class_) return class_->isA<T>(*this) ? static_cast<T*>(this) : nullptr;
            }
        }
        // An unregistered class, or an interface beside Component, which only RTTI reaches.
        return dynamic_cast<T*>(this);
    }
    template <class T>
    const T* as() const {
        return const_cast<Component*>(this)->as<T>();
    }

    /// Runs a timed sequence owned by this component.
    void startRoutine(Routine r);
    void stopRoutines();
    /// Calls the method of this object named `method` after `seconds` of scaled time.
    void invoke(std::string_view method, float seconds, Arg arg = {});

private:
    friend class World;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    const ComponentClass* class_ = nullptr;  ///< type_'s class, for as<T>()
    uint64_t uid_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace aj

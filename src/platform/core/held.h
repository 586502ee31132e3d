#pragma once
// A scene object or component kept across frames (the passenger being served, the stamp in the
// hand, a ticket in flight). It is held by handle, so once the object is destroyed it reads as
// empty instead of dangling:
//
//   Held<GameObject> current;            // a member of the controller
//   current = characters[k];
//   if (GameObject* c = current.get()) ReturnTheCharacter(c);
//   Held<SoundManager> sound = gameObject().get<SoundManager>();
//
// It converts to the plain pointer wherever one is expected; `auto*` does not deduce through
// it (write `GameObject* o = held;` or `held.get()`).
//
// An object waiting to be freed at frame end already reads as empty. A scene field may be Held
// too: the file gives the object path as for a plain reference.
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/object_id.h"

namespace aj {

/// The live object behind `id` in `w`, or none (defined with the world).
GameObject* resolveHeld(const World* w, ObjectId id);

template <class T = GameObject>
class Held {
    static constexpr bool kObject = std::is_same_v<std::remove_const_t<T>, GameObject>;

public:
    Held() = default;
    Held(T* p) { *this = p; }  // NOLINT: implicit, so a pointer can be assigned as before
    Held& operator=(T* p) {
        if (!p) {
            reset();
            return *this;
        }
        const GameObject& owner = ownerOf(*p);
        world_ = &owner.world();
        object_ = owner.id();
        if constexpr (!kObject) component_ = p;
        return *this;
    }

    /// The object, or none once it is destroyed (or never set).
    T* get() const {
        GameObject* o = resolveHeld(world_, object_);
        if constexpr (kObject) {
            return o;
        } else {
            return o ? component_ : nullptr;
        }
    }
    T* operator->() const { return get(); }
    /// Reads as the pointer, so a Held member stands where a raw pointer stood.
    operator T*() const { return get(); }  // NOLINT: implicit on purpose
    void reset() { *this = Held{}; }
    /// The handle, for comparisons and logs.
    ObjectId id() const { return object_; }

private:
    static const GameObject& ownerOf(const T& p) {
        if constexpr (kObject) {
            return p;
        } else {
            return static_cast<const Component&>(p).gameObject();
        }
    }
    World* world_ = nullptr;
    ObjectId object_;
    T* component_ = nullptr;  // components live exactly as long as their object
};

/// Each of `plain` held, in the same order.
template <class T>
std::vector<Held<T>> holdEach(const std::vector<T*>& plain) {
    return {plain.begin(), plain.end()};
}

/// Read as the plain reference (an object path), held once every object of the file exists;
/// a clone's copy holds the clone's part.
template <class T>
struct FieldCodec<Held<T>> {
    static bool read(Held<T>& v, const nlohmann::json& j, LoadContext& ctx) {
        auto plain = std::make_shared<T*>(nullptr);
        if (!FieldCodec<T*>::read(*plain, j, ctx)) return false;
        ctx.defer([&v, plain](LoadContext&) { v = *plain; });  // after the reference resolved
        return true;
    }
    static void remap(Held<T>& v, const Remap& r) {
        T* p = v.get();
        if (!p) return;
        FieldCodec<T*>::remap(p, r);
        v = p;
    }
};

}  // namespace aj

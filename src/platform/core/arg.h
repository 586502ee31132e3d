#pragma once
// The one argument a method called by name may take.
#include <cstddef>
#include <variant>

#include "platform/core/object_id.h"

namespace aj {

class GameObject;
class Animator;

using Arg = std::variant<std::monostate, GameObject*, float, int, bool, Animator*>;

/// Reads an argument as the type a method expects: numbers convert among float, int and bool;
/// a missing or unrelated argument gives the type's zero value.
template <class T>
T argAs(const Arg& a) {
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, bool>) {
        if (auto* f = std::get_if<float>(&a)) return static_cast<T>(*f);
        if (auto* i = std::get_if<int>(&a)) return static_cast<T>(*i);
        if (auto* b = std::get_if<bool>(&a)) return static_cast<T>(*b);
        return T{};
    } else {
        if (auto* p = std::get_if<T>(&a)) return *p;
        return nullptr;
    }
}

}  // namespace aj

namespace aj {

class World;

/// An argument kept across frames (a delayed call, a tween's completion): an object in it is
/// held by handle and looked up again when used, so a call never sees a freed object.
class HeldArg {
public:
    HeldArg() = default;
    explicit HeldArg(const Arg& a);
    /// The argument as it stands now; an object that is gone comes back as none.
    Arg get(const World& w) const;

private:
    Arg arg_;
    ObjectId owner_;  // the object, or the animator's object
    size_t component_ = 0;
};

}  // namespace aj

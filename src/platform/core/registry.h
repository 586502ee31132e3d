#pragma once
// Component types by name, their scene fields and their methods callable by name. Each type
// declares them once, next to the class:
//
//   template <class Self> static void describe(TypeBuilder<Self>& t) {
//       Base::describe(t);
//       t.field("deskFront", &Self::deskFront).method("ShowTicket", &Self::ShowTicket);
//   }
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/arg.h"
#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/name_check.h"

namespace aj {

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const nlohmann::json&, LoadContext&)> read;
    /// Points references into a cloned subtree at their copies.
    std::function<void(Component&, const Remap&)> remap;
    /// Copies the value from another component of the type: the one way clones are made.
    std::function<void(Component& to, const Component& from)> copy;
    /// Whether two components of the type hold equal values; empty for a type without ==.
    std::function<bool(const Component&, const Component&)> same;
    std::type_index valueType = typeid(void);
    /// The names a field of a few named values may take (empty for other fields).
    std::vector<std::string> choices;
};

struct MethodInfo {
    std::function<void(Component&, const Arg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    std::unordered_map<std::string, MethodInfo> methods;
    /// Checks of the names the scene gave as text, run once a scene file has loaded.
    std::vector<std::function<void(const Component&, NameCheck&)>> nameChecks;
    ComponentClass cls;  ///< lookups by type: this class's number and what it derives from
    /// Whether the type has its own update / lateUpdate: the world calls only those that do.
    bool hasUpdate = true;
    bool hasLateUpdate = true;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
};

/// Whether values of V can be compared, looking inside lists and maps (whose own == is declared
/// for any element and only fails when used).
template <class V>
inline constexpr bool kComparable = std::equality_comparable<V>;
template <class V, class A>
inline constexpr bool kComparable<std::vector<V, A>> = kComparable<V>;
template <class K, class V, class C, class A>
inline constexpr bool kComparable<std::map<K, V, C, A>> = kComparable<K>&& kComparable<V>;

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class V, class C>
    TypeBuilder& field(std::string name, V C::*member) {
        V T::*m = member;
        info_.fields.push_back(FieldInfo{
            std::move(name),
            [m](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                return FieldCodec<V>::read(static_cast<T&>(c).*m, j, ctx);
            },
            [m](Component& c, const Remap& r) { FieldCodec<V>::remap(static_cast<T&>(c).*m, r); },
            [m](Component& to, const Component& from) { static_cast<T&>(to).*m = static_cast<const T&>(from).*m; },
            {},
            typeid(V)});
        if constexpr (requires { FieldCodec<V>::choices(); }) info_.fields.back().choices = FieldCodec<V>::choices();
        if constexpr (kComparable<V>) {
            info_.fields.back().same = [m](const Component& a, const Component& b) {
                return static_cast<const T&>(a).*m == static_cast<const T&>(b).*m;
            };
        }
        return *this;
    }

    /// A method with no argument; a method returning a Routine is started as a timed sequence.
    template <class R, class C>
    TypeBuilder& method(const std::string& name, R (C::*fn)()) {
        R (T::*f)() = fn;
        info_.methods[name] = MethodInfo{[f](Component& c, const Arg&) {
            if constexpr (std::is_void_v<R>) (static_cast<T&>(c).*f)();
            else c.startRoutine((static_cast<T&>(c).*f)());
        }};
        return *this;
    }

    /// A method with one argument: object, float, int, bool or animator.
    template <class R, class C, class A>
    TypeBuilder& method(const std::string& name, R (C::*fn)(A)) {
        R (T::*f)(A) = fn;
        info_.methods[name] = MethodInfo{[f](Component& c, const Arg& a) {
            if constexpr (std::is_void_v<R>) (static_cast<T&>(c).*f)(argAs<A>(a));
            else c.startRoutine((static_cast<T&>(c).*f)(argAs<A>(a)));
        }};
        return *this;
    }

    /// Checks names given as text in the scene (see name_check.h); a base and a derived type
    /// may each add theirs.
    template <class F>
    TypeBuilder& checkNames(F check) {
        info_.nameChecks.push_back([check](const Component& c, NameCheck& n) { check(static_cast<const T&>(c), n); });
        return *this;
    }

private:
    TypeInfo& info_;
};

class Registry {
public:
    template <class T>
    TypeInfo& add(const std::string& name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(T);
        info->cls.id = classId<T>();
        if constexpr (!std::is_abstract_v<T>) {
            info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
            // A clone is a new component with every registered field copied: a field added to
            // describe later is copied too, and nothing else is (state the code builds up
            // starts afresh, as on creation).
            info->clone = [type = info.get()](const Component& c) {
                std::unique_ptr<Component> copy = type->create();
                for (const FieldInfo& f : type->fields) f.copy(*copy, c);
                return copy;
            };
        }
        // &T::update names the class that last declared it: Component's own means "none".
        info->hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        info->hasLateUpdate = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
        TypeBuilder<T> b(*info);
        T::template describe<T>(b);
        TypeInfo& ref = *info;
        byName_[name] = info.get();
        byType_[typeid(T)] = info.get();
        types_.push_back(std::move(info));
        return ref;
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    /// Every type, in the order they were added.
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace aj

#pragma once
// How a scene file's JSON value becomes a component field, and how a reference field follows a
// clone. Other layers add specialisations for their own types (sprites, clips).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace aj {

class Component;
class GameObject;
class World;

/// What a field reader may ask of the scene loader.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual World& world() = 0;
    /// Records an error; the message is prefixed with the file and object path.
    virtual void error(const std::string& message) = 0;
    /// Runs `resolve` once every object of the file exists (references), in the same context.
    virtual void defer(std::function<void(LoadContext&)> resolve) = 0;
    /// Object at a reference path: "A/B" from the scene root, "./B", "../B" from the current object.
    virtual GameObject* resolvePath(std::string_view path) = 0;
};

/// Maps objects and components of a template subtree to their clones; others map to themselves.
struct Remap {
    std::function<GameObject*(GameObject*)> object;
    std::function<Component*(Component*)> component;
};

template <class T, class Enable = void>
struct FieldCodec;

template <class T>
struct FieldCodecNoRemap {
    static void remap(T&, const Remap&) {}
};

template <>
struct FieldCodec<bool> : FieldCodecNoRemap<bool> {
    static bool read(bool& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer()) v = j.get<int>() != 0;
        else return ctx.error("expected true or false"), false;
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : FieldCodecNoRemap<T> {
    static bool read(T& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_number_integer()) return ctx.error("expected an integer"), false;
        v = j.get<T>();
        return true;
    }
};

template <>
struct FieldCodec<float> : FieldCodecNoRemap<float> {
    static bool read(float& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_number()) return ctx.error("expected a number"), false;
        v = j.get<float>();
        return true;
    }
};

template <>
struct FieldCodec<std::string> : FieldCodecNoRemap<std::string> {
    static bool read(std::string& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_string()) return ctx.error("expected a text"), false;
        v = j.get<std::string>();
        return true;
    }
};

/// [x, y] / [x, y, z]; a single number sets every axis (for scales).
bool readFloats(const nlohmann::json& j, float* out, int count, LoadContext& ctx);

template <>
struct FieldCodec<Vec2> : FieldCodecNoRemap<Vec2> {
    static bool read(Vec2& v, const nlohmann::json& j, LoadContext& ctx) { return readFloats(j, &v.x, 2, ctx); }
};

template <>
struct FieldCodec<Vec3> : FieldCodecNoRemap<Vec3> {
    static bool read(Vec3& v, const nlohmann::json& j, LoadContext& ctx) { return readFloats(j, &v.x, 3, ctx); }
};

/// "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] with channels 0..1.
template <>
struct FieldCodec<Color> : FieldCodecNoRemap<Color> {
    static bool read(Color& v, const nlohmann::json& j, LoadContext& ctx);
};

template <>
struct FieldCodec<GameObject*> {
    static bool read(GameObject*& v, const nlohmann::json& j, LoadContext& ctx);
    static void remap(GameObject*& v, const Remap& r) { v = r.object(v); }
};

/// Reads a reference to a component: the path of its object.
Component* resolveComponentPath(const nlohmann::json& j, LoadContext& ctx,
                                const std::function<Component*(GameObject&)>& pick, const char* typeName);

template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool read(T*& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) return v = nullptr, true;
        if (!j.is_string()) return ctx.error("expected an object path"), false;
        std::string path = j.get<std::string>();
        ctx.defer([&v, path](LoadContext& c) {
            v = static_cast<T*>(resolveComponentPath(
                path, c, [](GameObject& o) -> Component* { return o.template get<T>(); }, typeid(T).name()));
        });
        return true;
    }
    static void remap(T*& v, const Remap& r) {
        if (v) v = static_cast<T*>(r.component(v));
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool read(std::vector<T>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array()) return ctx.error("expected a list"), false;
        v.assign(j.size(), T{});
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) ok = FieldCodec<T>::read(v[i], j[i], ctx) && ok;
        return ok;
    }
    static void remap(std::vector<T>& v, const Remap& r) {
        for (auto& e : v) FieldCodec<T>::remap(e, r);
    }
};

/// {"name": value, ...}
template <class T>
struct FieldCodec<std::map<std::string, T>> {
    static bool read(std::map<std::string, T>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_object()) return ctx.error("expected an object of named values"), false;
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it) ok = FieldCodec<T>::read(v[it.key()], it.value(), ctx) && ok;
        return ok;
    }
    static void remap(std::map<std::string, T>& v, const Remap& r) {
        for (auto& [k, e] : v) FieldCodec<T>::remap(e, r);
    }
};

}  // namespace aj

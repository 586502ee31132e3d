/*
 * Turns JSON values into vectors, colours and object references, reporting bad input through the
 * load context and returning false. References are resolved in two steps: reading only stores the
 * path, and the lookup runs once the file's objects exist, so a field may name an object that
 * comes later.
 */
#include "platform/core/field_codec.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace aj {

bool readFloats(const nlohmann::json& j, float* out, int count, LoadContext& ctx) {
    if (j.is_number()) {
        for (int i = 0; i < count; ++i) out[i] = j.get<float>();
        return true;
    }
    // A list may be shorter than the field: [x, y] read into three floats leaves the third as it
    // was.
    if (!j.is_array() || j.size() < 2 || j.size() > static_cast<size_t>(count)) {
        ctx.error("expected a number or a list of " + std::to_string(count) + " numbers");
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return ctx.error("expected numbers"), false;
        // Entries before a bad one have already been written when the read fails.
        out[i] = j[i].get<float>();
    }
    return true;
}

bool FieldCodec<Color>::read(Color& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_string()) {
        if (parseHtmlColor(j.get<std::string>().c_str(), v)) return true;
        ctx.error("expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
        return false;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so a list of three channels gives an opaque colour.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return ctx.error("expected colour channels 0..1"), false;
            c[i] = j[i].get<float>();
        }
        v = {c[0], c[1], c[2], c[3]};
        return true;
    }
    ctx.error("expected a colour");
    return false;
}

bool FieldCodec<GameObject*>::read(GameObject*& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) return v = nullptr, true;
    if (!j.is_string()) return ctx.error("expected an object path"), false;
    std::string path = j.get<std::string>();
    // The field is captured by reference, so it must stay at the same address until the deferred
    // step runs. The path is copied because the local string is gone by then. True therefore means
    // only that the value is a string; an unknown path is reported later.
    ctx.defer([&v, path](LoadContext& c) {
        v = c.resolvePath(path);
        if (!v) c.error("reference '" + path + "' names no object");
    });
    return true;
}

Component* resolveComponentPath(const nlohmann::json& j, LoadContext& ctx,
                                const std::function<Component*(GameObject&)>& pick, const char* typeName) {
    const std::string path = j.get<std::string>();
    GameObject* o = ctx.resolvePath(path);
    if (!o) {
        ctx.error("reference '" + path + "' names no object");
        return nullptr;
    }
    Component* c = pick(*o);
    if (!c) ctx.error(std::string("object '") + path + "' has no component of the referenced type (" + typeName + ")");
    return c;
}

// The leading # is optional, and the output is written only on success. For example, "#FF8000"
// gives 1, 128/255 (about 0.502) and 0, with alpha left at 1.
bool parseHtmlColor(const char* text, Color& out) {
    if (!text) return false;
    if (*text == '#') ++text;
    auto hex = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    size_t n = 0;
    while (text[n]) {
        if (hex(text[n]) < 0) return false;
        ++n;
    }
    // Short forms such as "#FFF" are refused here.
    if (n != 6 && n != 8) return false;
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / 2; ++i)
        ch[i] = static_cast<float>(hex(text[2 * i]) * 16 + hex(text[2 * i + 1])) / 255.0f;
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

}  // namespace aj

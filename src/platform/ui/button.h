#pragma once
// A control that calls its click handlers, in order, when tapped: methods by name on objects.
#include <string>
#include <vector>

#include "platform/core/arg.h"
#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/registry.h"

namespace aj {

struct ClickHandler {
    GameObject* target = nullptr;
    std::string method;
    Arg arg;
};

template <>
struct FieldCodec<ClickHandler> {
    /// {"target": "path", "method": "Name", "arg": number | bool | "path"}
    static bool read(ClickHandler& v, const nlohmann::json& j, LoadContext& ctx);
    static void remap(ClickHandler& v, const Remap& r) {
        v.target = r.object(v.target);
        if (auto* o = std::get_if<GameObject*>(&v.arg)) *o = r.object(*o);
    }
};

class Button : public Component {
public:
    std::vector<ClickHandler> onClick;
    bool interactable = true;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("onClick", &Self::onClick).field("interactable", &Self::interactable).method("Click", &Self::click);
    }

    void addListener(ClickHandler h) { onClick.push_back(std::move(h)); }
    void removeAllListeners() { onClick.clear(); }
    /// Calls every handler in order.
    void click();
};

}  // namespace aj

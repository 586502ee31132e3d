#pragma once
// A control that calls its click handlers, in order, when tapped: methods by name on objects,
// then callbacks added from code. A tap is a press and a release over the button; a press that
// turns into a drag of an enclosing scroll view is no tap. While held, the button's Image is
// tinted by pressedColor.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/arg.h"
#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace aj {

/// A method called by name on an object, with an optional argument.
struct ClickHandler {
    GameObject* target = nullptr;
    std::string method;
    Arg arg;
    friend bool operator==(const ClickHandler&, const ClickHandler&) = default;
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
    bool interactable = true;                 ///< false: presses are taken but do nothing
    Color pressedColor{0.8f, 0.8f, 0.8f, 1};  ///< multiplies the Image colour while held
    Color disabledColor{0.8f, 0.8f, 0.8f, 0.5f};

    Button() = default;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("onClick", &Self::onClick)
            .field("interactable", &Self::interactable)
            .field("pressedColor", &Self::pressedColor)
            .field("disabledColor", &Self::disabledColor)
            .method("Click", &Self::click)
            .checkNames([](const Self& c, NameCheck& n) {
                for (const ClickHandler& h : c.onClick) n.method(h.target, "onClick", h.method);
            });
    }

    void addListener(ClickHandler h) { onClick.push_back(std::move(h)); }
    /// Removes the handlers that call `method` on `target`.
    void removeListener(GameObject* target, std::string_view method);
    /// Removes every handler, those from code too.
    void removeAllListeners();
    /// Adds a callback from code; the number removes it again.
    int addCallback(std::function<void()> fn);
    void removeCallback(int id);

    /// Calls every handler in order (nothing when not interactable).
    void click();
    /// Held down by the pointer right now.
    bool isPressed() const { return pressed_; }

private:
    friend class UiSystem;
    struct Callback {
        int id;
        std::function<void()> fn;
    };
    std::vector<Callback> callbacks_;
    int nextCallback_ = 1;
    bool pressed_ = false;
};

}  // namespace aj

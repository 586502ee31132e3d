/*
 * Loads click handlers from JSON and runs a button's two handler lists. Handlers read from a scene
 * or added at run time sit in onClick and go out through World::send by method name, while code
 * callbacks sit apart under integer ids. A click works through onClick first, then the callbacks.
 */
#include "platform/ui/button.h"

#include "platform/core/world.h"

namespace aj {

bool FieldCodec<ClickHandler>::read(ClickHandler& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("method") || !j["method"].is_string())
        return ctx.error("a click handler needs \"target\" and \"method\""), false;
    v.method = j["method"].get<std::string>();
    if (!FieldCodec<GameObject*>::read(v.target, j["target"], ctx)) return false;
    if (j.contains("arg")) {
        const auto& a = j["arg"];
        // The order of the tests matters: is_number() also accepts integers, so 3 must be caught
        // first to stay an int, while 3.5 falls through to float.
        if (a.is_boolean()) v.arg = a.get<bool>();
        else if (a.is_number_integer()) v.arg = a.get<int>();
        else if (a.is_number()) v.arg = a.get<float>();
        else if (a.is_string()) {
            std::string path = a.get<std::string>();
            // The path is looked up in a deferred step, not here, so an unknown one is reported
            // after read() has already returned true.
            ctx.defer([&v, path](LoadContext& c) {
                GameObject* o = c.resolvePath(path);
                if (!o) c.error("click argument '" + path + "' names no object");
                v.arg = o;
            });
        } else {
            return ctx.error("a click argument is a number, true/false or an object path"), false;
        }
    }
    return true;
}

void Button::removeListener(GameObject* target, std::string_view method) {
    std::erase_if(onClick, [&](const ClickHandler& h) { return h.target == target && h.method == method; });
}

void Button::removeAllListeners() {
    onClick.clear();
    callbacks_.clear();
}

int Button::addCallback(std::function<void()> fn) {
    callbacks_.push_back({nextCallback_, std::move(fn)});
    return nextCallback_++;
}

void Button::removeCallback(int id) {
    std::erase_if(callbacks_, [id](const Callback& c) { return c.id == id; });
}

// Works on copies, so a handler removed by an earlier one still runs in this click, and one added
// waits for the next.
void Button::click() {
    if (!interactable) return;
    const auto handlers = onClick;  // a handler may change the lists
    const auto callbacks = callbacks_;
    for (const auto& h : handlers) world().send(h.target, h.method, h.arg);
    for (const auto& c : callbacks) c.fn();
}

}  // namespace aj

#pragma once
// Names a scene file gives as text (an easing, a loop type, a sorting layer, a method to call)
// are checked when the scene loads, so a typo shows at once, naming the object and the bad name,
// instead of silently becoming a default when the tween plays. A type declares its checks in
// describe:
//
//   t.checkNames([](const Self& c, NameCheck& n) {
//       n.name(easeFromName(c.ease).has_value(), "ease", c.ease);
//       n.method(&c.gameObject(), "onComplete", c.onComplete);
//   });
//
// A failed check is one log line; loading goes on. Parts found by child position are checked the
// same way, by their role (child_role.h).
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/child_role.h"

namespace aj {

class Component;
class GameObject;

class NameCheck {
public:
    NameCheck(const Component& component, std::string file) : component_(component), file_(std::move(file)) {}

    /// Logs "unknown name" when `known` is false.
    void name(bool known, std::string_view field, std::string_view value);
    /// Logs "unknown method" unless a component of `target` answers to `method`; the empty name
    /// calls nothing and is always fine.
    void method(const GameObject* target, std::string_view field, std::string_view method);
    /// Logs "missing role" when `holder`, reached through `field`, lacks the part `role`; no
    /// holder, nothing to check.
    void role(std::string_view field, const GameObject* holder, const ChildRole& role);
    void roles(std::string_view field, const GameObject* holder, std::initializer_list<ChildRole> roles) {
        for (const ChildRole& r : roles) role(field, holder, r);
    }
    /// Failed checks so far.
    int failures() const { return failures_; }

private:
    std::string where(std::string_view field) const;
    const Component& component_;
    std::string file_;
    int failures_ = 0;
};

}  // namespace aj

#pragma once
// A part of a scene object that a controller finds by its place among the children (a
// passenger's badge, a gate's door), named for what it is. The scene files keep the places;
// the name says what is expected there, and the controller's type checks it when the scene
// loads, so a scene without it shows at once instead of a part that silently never moves:
//
//   constexpr ChildRole kBadge{"badge", 2};
//   constexpr ChildRole kBadgeLabel{"badge label", 2, 0};
//   t.checkNames([](const Self& c, NameCheck& n) {
//       for (GameObject* p : c.passengers) n.roles("passengers", p, {kBadge, kBadgeLabel});
//   });
//   GameObject* badge = kBadge.in(figure);  // null when missing: the step is skipped
#include <cstdint>
#include <string>
#include <string_view>

namespace aj {

class GameObject;

struct ChildRole {
    std::string_view name;
    int8_t first = -1, second = -1, third = -1, fourth = -1;  ///< child positions from the holder down; -1 ends

    /// The part under `holder`, or none (no holder, or a child missing on the way).
    GameObject* in(const GameObject* holder) const;
    /// "child 2/0", for logs.
    std::string place() const;
};

}  // namespace aj

/*
 * Follows up to four child positions down from a holder, stopping at the first negative one, and
 * prints the same positions for logs.
 */
#include "platform/core/child_role.h"

#include "platform/core/game_object.h"

namespace aj {

GameObject* ChildRole::in(const GameObject* holder) const {
    GameObject* at = const_cast<GameObject*>(holder);
    for (int8_t i : {first, second, third, fourth}) {
        if (i < 0 || !at) break;
        at = at->child(static_cast<size_t>(i));
    }
    // Without a single step taken the answer is null, never the holder itself.
    return at == holder ? nullptr : at;
}

std::string ChildRole::place() const {
    std::string out = "child ";
    for (int8_t i : {first, second, third, fourth}) {
        if (i < 0) break;
        if (out.back() != ' ') out += '/';
        out += std::to_string(i);
    }
    return out;
}

}  // namespace aj

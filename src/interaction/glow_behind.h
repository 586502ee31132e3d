#pragma once
// A soft glow drawn just behind a thing and sized to it: the lift of tap-to-carry, the stuck
// hint where a station has no hand. The caller keeps the glow object and says its colour each
// frame; the glow follows the thing only when placed again.
#include "platform/core/held.h"
#include "platform/core/math.h"

namespace aj {

class GameObject;
class World;

/// World units around the thing: drawn `growth` times its size plus `margin`.
struct GlowSize {
    float growth = 1.7f;
    float margin = 1.0f;
};

/// Puts `glow` (created on first use, named `name`) behind `thing` in `colour`.
void placeGlowBehind(World& w, Held<GameObject>& glow, const GameObject& thing, Color colour, const char* name,
                     GlowSize size = {});
/// Removes the glow, if any.
void removeGlow(World& w, Held<GameObject>& glow);

}  // namespace aj

#pragma once
// A soft glow sized to a thing, drawn just behind it (the lift of tap-to-carry) or over it in
// the effects layer (the stuck hint where a station has no hand, which a thing's neighbours
// must not cover). The caller keeps the glow object and says its colour each frame; the glow
// follows the thing only when placed again.
#include "platform/core/held.h"
#include "platform/core/math.h"

namespace aj {

class GameObject;
class World;

/// World units around the thing: drawn `growth` times its size plus `margin`.
struct GlowSize {
    float growth = 1.7f;
    float margin = 1.0f;
    bool inFront = false;  ///< over the thing, in the effects layer under the hint hand
};

/// Puts `glow` (created on first use, named `name`) behind `thing` in `colour`.
void placeGlowBehind(World& w, Held<GameObject>& glow, const GameObject& thing, Color colour, const char* name,
                     GlowSize size = {});
/// Removes the glow, if any.
void removeGlow(World& w, Held<GameObject>& glow);

}  // namespace aj

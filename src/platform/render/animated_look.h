#pragma once
// What an animator's colour, alpha and sprite tracks drive on an object. The drawing components,
// render's own and the screen-space UI's, carry it, so the animator needs to know none of them.
#include "platform/core/math.h"
#include "platform/render/sprite.h"

namespace aj {

class AnimatedLook {
public:
    virtual ~AnimatedLook() = default;
    /// The tint the colour and alpha tracks write.
    virtual Color* animatedColor() = 0;
    /// The picture the sprite track swaps; none where the component draws no sprite.
    virtual SpriteRef* animatedSprite() { return nullptr; }
};

}  // namespace aj

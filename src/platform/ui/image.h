#pragma once
// A picture on the screen-space canvas: sprite, tint and fill amount (0..1, how much is drawn).
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/render/sprite.h"

namespace aj {

class Image : public Component {
public:
    SpriteRef sprite;
    Color color = kWhite;
    float fillAmount = 1;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("sprite", &Self::sprite).field("color", &Self::color).field("fillAmount", &Self::fillAmount);
    }
};

}  // namespace aj

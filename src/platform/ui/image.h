#pragma once
// A picture on the screen-space canvas: sprite, tint and fill amount (0..1, how much is drawn).
// Without a sprite it is a plain rectangle of its colour.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/render/animated_look.h"
#include "platform/core/enum_field.h"
#include "platform/render/rect.h"
#include "platform/render/sprite.h"

namespace aj {

/// Horizontal: cut from the left (fillOrigin 0) or the right (1); Vertical: from the bottom (0)
/// or the top (1).
enum class FillMethod { Horizontal, Vertical };

template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<std::string_view, FillMethod> table[] = {{"Horizontal", FillMethod::Horizontal},
                                                                        {"Vertical", FillMethod::Vertical}};
};

class Image final : public Component, public AnimatedLook {
public:
    SpriteRef sprite;
    Color color = kWhite;
    float fillAmount = 1;  ///< 0..1 of the picture drawn
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;           ///< 0 left/bottom, 1 right/top
    bool preserveAspect = false;  ///< fit the sprite inside the rect, centred
    bool raycastTarget = true;    ///< receives presses (and so blocks those below)

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("sprite", &Self::sprite)
            .field("color", &Self::color)
            .field("fillAmount", &Self::fillAmount)
            .field("fillMethod", &Self::fillMethod)
            .field("fillOrigin", &Self::fillOrigin)
            .field("preserveAspect", &Self::preserveAspect)
            .field("raycastTarget", &Self::raycastTarget);
    }

    /// The part of the sprite drawn, as 0..1 of its width and height (min corner, size; y up).
    Rect filledPart() const;
    Color* animatedColor() override { return &color; }
    SpriteRef* animatedSprite() override { return &sprite; }
};

}  // namespace aj

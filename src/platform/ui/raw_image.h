#pragma once
// A texture on the canvas that does not come from the sprite index: a picture decoded from
// downloaded bytes (PNG or JPEG), or any sprite by name.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/render/rect.h"
#include "platform/render/sprite.h"

namespace aj {

class RawImage final : public Component {
public:
    SpriteRef texture;  ///< a sprite name, or the name decodeTexture() gave
    Color color = kWhite;
    Rect uvRect{0, 0, 1, 1};  ///< part of the texture drawn, 0..1 (y up)
    bool raycastTarget = true;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("texture", &Self::texture).field("color", &Self::color).field("raycastTarget", &Self::raycastTarget);
    }

    /// Decodes PNG or JPEG bytes and shows them. False (and one log line) on bytes that are no
    /// picture; the old texture stays.
    bool loadImage(std::span<const uint8_t> bytes);
};

}  // namespace aj

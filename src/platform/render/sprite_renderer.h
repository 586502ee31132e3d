#pragma once
// Draws a sprite at its object's transform: tinted by `color`, ordered by sorting layer, then
// sorting order, then world z (farther first). A negative scale mirrors it.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/render/sprite.h"

namespace aj {

class SpriteRenderer : public Component {
public:
    SpriteRef sprite;
    Color color = kWhite;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("sprite", &Self::sprite).field("color", &Self::color).field("sortingLayer", &Self::sortingLayer)
            .field("sortingOrder", &Self::sortingOrder);
    }
};

}  // namespace aj

#pragma once
// Text in the world (a sign, a number over a counter), drawn and sorted like a sprite, in the
// game's font. It turns and scales with its object.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/render/animated_look.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/text_align.h"

namespace aj {

class TextLabel final : public Component, public AnimatedLook {
public:
    std::string text;            ///< UTF-8
    float characterSize = 0.6f;  ///< world units: the font's em size
    Color color{0.18f, 0.16f, 0.2f, 1};
    /// Which point of the text sits on the object's position.
    TextAlign anchor = TextAlign::MiddleCenter;
    bool bold = false;
    SortingLayerName sortingLayer = "Default";
    int sortingOrder = 0;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("text", &Self::text)
            .field("characterSize", &Self::characterSize)
            .field("color", &Self::color)
            .field("anchor", &Self::anchor)
            .field("bold", &Self::bold)
            .field("sortingLayer", &Self::sortingLayer)
            .field("sortingOrder", &Self::sortingOrder)
            .checkNames([](const Self& c, NameCheck& n) {
                n.name(isSortingLayer(c.sortingLayer.name()), "sortingLayer", c.sortingLayer.name());
            });
    }
    Color* animatedColor() override { return &color; }
};

}  // namespace aj

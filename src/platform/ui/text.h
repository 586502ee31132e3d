#pragma once
// Text on the canvas, in the game's font (Andika), laid out in its RectTransform's box.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/render/animated_look.h"
#include "platform/render/text_align.h"

namespace aj {

class Text final : public Component, public AnimatedLook {
public:
    std::string text;                    ///< UTF-8
    float fontSize = 64;                 ///< reference pixels: the font's em size, as in CSS
    Color color{0.18f, 0.16f, 0.2f, 1};  ///< the outline plum by default
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
    bool wrap = true;            ///< break lines at the box width
    bool raycastTarget = false;  ///< text does not take presses unless asked

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("text", &Self::text)
            .field("fontSize", &Self::fontSize)
            .field("color", &Self::color)
            .field("alignment", &Self::alignment)
            .field("bold", &Self::bold)
            .field("wrap", &Self::wrap)
            .field("raycastTarget", &Self::raycastTarget);
    }
    Color* animatedColor() override { return &color; }
};

}  // namespace aj

#pragma once
// Where a UI element sits inside its parent's rectangle. The model is the usual anchor one:
//   anchor box  = parent rect scaled by anchorMin..anchorMax (0..1 of the parent's size)
//   size        = anchor box size + sizeDelta                      (reference pixels)
//   pivot point = anchor box point at `pivot` + anchoredPosition   (reference pixels, y up)
// With anchorMin == anchorMax the element has a fixed size of sizeDelta; with anchors 0 and 1
// it stretches with its parent. The object's own transform applies on top, around the pivot:
// localPosition x/y adds reference pixels, localScale scales and rotation z turns the element,
// so tweens of UI objects work as they do in the world.
// An object under a canvas without a RectTransform fills its parent's rect.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/render/rect.h"

namespace aj {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};  ///< 0..1 of the parent rect
    Vec2 anchorMax{0.5f, 0.5f};  ///< 0..1 of the parent rect
    Vec2 pivot{0.5f, 0.5f};      ///< 0..1 of this rect; what position, rotation and scale refer to
    Vec2 anchoredPosition{};     ///< reference pixels from the anchor point to the pivot
    Vec2 sizeDelta{100, 100};    ///< reference pixels added to the anchor box ("size" in scenes)

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("anchorMin", &Self::anchorMin)
            .field("anchorMax", &Self::anchorMax)
            .field("pivot", &Self::pivot)
            .field("anchoredPosition", &Self::anchoredPosition)
            .field("sizeDelta", &Self::sizeDelta)
            .field("size", &Self::sizeDelta);
    }

    /// Local rect (pivot at the origin) inside a parent rect of `parentSize` reference pixels.
    Rect localRect(Vec2 parentSize) const;
    /// Position of the pivot inside a parent rect given by its local rect.
    Vec2 pivotInParent(const Rect& parentRect) const;
};

/// Layout of one UI element: local rect and the map from its local space to canvas space.
struct UiLayout {
    Rect rect;         ///< local rect, reference pixels around the pivot
    Affine2 toCanvas;  ///< local reference pixels to canvas space (origin at the centre, y up)
};

/// Layout of a canvas's own object: its whole rect, centred on the canvas origin.
UiLayout canvasLayout(const Canvas& canvas, Vec2 screenSize);
/// Layout of `child` inside its parent's layout.
UiLayout childLayout(const UiLayout& parent, const GameObject& child);
/// Lays out `o` (which must be on a canvas) for a screen of `screenSize` pixels.
UiLayout layoutOf(const GameObject& o, Vec2 screenSize);
/// The element's rect in screen pixels (axis-aligned bounds when turned).
Rect screenRectOf(const GameObject& o, Vec2 screenSize);

}  // namespace aj

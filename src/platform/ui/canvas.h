#pragma once
// Root of a screen-space UI. Its descendants with a RectTransform are laid out in reference
// pixels (y up, origin at the canvas centre) and drawn over the world, in hierarchy order (later
// on top). The canvas covers the main camera's viewport, so it letterboxes with the picture.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/render/screen_space.h"

namespace aj {

class World;

class Canvas : public ScreenSpaceRoot {
public:
    Vec2 referenceResolution{2048, 1536};  ///< reference pixels of the design frame
    /// 0 scales with the screen width, 1 with its height (the default); between blends the two.
    float matchWidthOrHeight = 1;
    int sortingOrder = 0;  ///< canvases draw in ascending order, all after the world

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("referenceResolution", &Self::referenceResolution)
            .field("matchWidthOrHeight", &Self::matchWidthOrHeight)
            .field("sortingOrder", &Self::sortingOrder);
    }

    /// Makes sure the world's UI input runs.
    void awake() override;

    /// Screen pixels per reference pixel for a screen of `screenSize` pixels.
    float scaleFactor(Vec2 screenSize) const;
    /// The canvas size in reference pixels (2048x1536 at 4:3; wider on wider screens).
    Vec2 size(Vec2 screenSize) const;
    /// Reference pixels (canvas space, origin at the centre, y up) to screen pixels and back.
    Vec2 canvasToScreen(Vec2 canvasPoint, Vec2 screenSize) const;
    Vec2 screenToCanvas(Vec2 screenPoint, Vec2 screenSize) const;

    /// The canvas an object draws on: its nearest ancestor (or itself) with an active Canvas.
    static Canvas* of(const GameObject& o);
};

}  // namespace aj

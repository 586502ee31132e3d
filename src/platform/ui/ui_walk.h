#pragma once
// Visits every active UI element of a world in drawing order (canvases by sortingOrder, each
// depth first: a parent before its children, later siblings later), with its layout and the
// screen rect its drawing is clipped to. Drawing and hit testing share this one order.
#include <optional>

#include "platform/core/function_ref.h"
#include "platform/render/rect.h"
#include "platform/ui/rect_transform.h"

namespace aj {

class Canvas;
class World;

struct UiNode {
    GameObject* object = nullptr;
    const Canvas* canvas = nullptr;
    UiLayout layout;
    std::optional<Rect> clip;  ///< screen pixels; none: unclipped
};

void walkUi(World& w, Vec2 screenSize, FunctionRef<void(const UiNode&)> visit);

/// Whether a screen point lies inside a node's rect (and its clip).
bool nodeContains(const UiNode& n, Vec2 screen, Vec2 screenSize);

/// Corners of a node's rect in screen pixels: bottom-left, bottom-right, top-right, top-left.
void nodeCorners(const UiNode& n, const Rect& localPart, Vec2 screenSize, Vec2 out[4]);

}  // namespace aj

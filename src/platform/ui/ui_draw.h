#pragma once
// The UI's part of a frame: images, raw images and texts of every canvas, after the world.
#include "platform/render/draw_list.h"

namespace aj {

class World;

/// Appends the UI's drawing, in hierarchy order, clipped where scroll views clip.
void buildUiDraws(World& w, Vec2 screenSize, DrawList& out);

/// The whole frame: world, then UI.
void buildFrame(World& w, Vec2 screenSize, DrawList& out);

}  // namespace aj

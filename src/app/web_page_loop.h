#pragma once
// The game's loop in a page: the browser calls it once per display frame, so it never returns.
namespace aj {

class World;
struct Options;

/// The canvas's drawing-buffer size: its CSS size times the device pixel ratio, applied to the
/// canvas when it changed (a resize, a rotation).
struct PageSize {
    float width = 1, height = 1, scale = 1;
};
PageSize fitCanvasToPage();

/// Opens WebGL on the page's canvas and from then on steps, draws and presents a frame at each
/// of the browser's frames, the first one already stepped. With `frozen` the world is not
/// stepped any more: the frame stands (pictures of a chosen time). Returns only on failure.
int runPageLoop(World& world, const Options& options, bool frozen);

}  // namespace aj

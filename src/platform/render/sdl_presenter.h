#pragma once
// Puts frames on screen, painting and presenting only what changed since the last one: nothing
// at all while the picture stands still; with a software renderer only the changed regions
// (repainted and copied to the window); with a GPU renderer the whole frame whenever anything
// changed (its back buffer is not kept between presents).
#include <cstdint>

#include "platform/render/frame_damage.h"

struct SDL_Renderer;
struct SDL_Window;

namespace aj {

class SdlPainter;
class SpriteCatalog;

class SdlPresenter {
public:
    /// `window` null: the renderer draws into a surface of its own (offscreen), which presenting
    /// only brings up to date.
    SdlPresenter(SDL_Renderer* renderer, SDL_Window* window, SdlPainter& painter, const SpriteCatalog& catalog);

    /// Paints and presents what changed of `list`; false when nothing visible did.
    bool present(const DrawList& list);
    /// The next present repaints everything (the window was exposed or resized).
    void invalidate() { damage_.invalidate(); }

    struct Counts {
        uint64_t frames = 0, full = 0, partial = 0;  ///< frames given; of them painted whole, in regions
        uint64_t partialPixels = 0;                  ///< pixels of the regions, all told
    };
    const Counts& counts() const { return counts_; }
    /// Share of the screen the last present repainted: 0 for nothing, 1 for a whole paint.
    double lastShare() const { return lastShare_; }

private:
    SDL_Renderer* renderer_;
    SDL_Window* window_;
    SdlPainter& painter_;
    const SpriteCatalog& catalog_;
    FrameDamage damage_;
    uint64_t texturesSeen_ = 0;
    Counts counts_;
    double lastShare_ = 0;
};

}  // namespace aj

/*
 * Asks FrameDamage how the list differs from the previous one, then does nothing, repaints regions
 * or paints the whole frame. Regions are tried first with a software renderer, and the whole paint
 * is also the fallback when they cannot be used.
 */
#include "platform/render/sdl_presenter.h"

#include <SDL.h>

#include "platform/render/sdl_painter.h"
#include "platform/render/sprite_catalog.h"

namespace aj {

SdlPresenter::SdlPresenter(SDL_Renderer* renderer, SDL_Window* window, SdlPainter& painter,
                           const SpriteCatalog& catalog)
    : renderer_(renderer), window_(window), painter_(painter), catalog_(catalog),
      texturesSeen_(painter.textures().generation()) {}

bool SdlPresenter::present(const DrawList& list) {
    ++counts_.frames;
    const Damage& damage = damage_.update(list, painter_.outputSize(), catalog_.generation(),
                                          [this](const DrawCommand& d) { return painter_.bounds(d); });
    lastShare_ = 0;
    if (damage.kind == Damage::Kind::None) return false;
    bool whole = damage.kind == Damage::Kind::Full || !painter_.software();
    if (!whole) {
        // Loading comes before the check below, so that a texture change shows in the generation
        // before any region is painted.
        painter_.prefetch(list, damage.fresh);
        // A picture loaded or replaced may change draws that did not change themselves.
        whole = painter_.textures().generation() != texturesSeen_ ||
                !painter_.paintRegions(list, damage.regions, damage_.bounds());
    }
    if (whole) {
        painter_.paint(list);
        SDL_RenderPresent(renderer_);
        ++counts_.full;
        lastShare_ = 1;
    } else {
        // SDL may still hold queued draws; they must reach the surface before its rectangles are
        // copied to the window.
        SDL_RenderFlush(renderer_);
        if (window_) {
            SDL_Rect rects[FrameDamage::kMaxRegions];
            int n = 0;
            for (const PixelRect& r : damage.regions) rects[n++] = {r.x, r.y, r.w, r.h};
            SDL_UpdateWindowSurfaceRects(window_, rects, n);
        }
        ++counts_.partial;
        uint64_t pixels = 0;
        for (const PixelRect& r : damage.regions) pixels += static_cast<uint64_t>(r.area());
        counts_.partialPixels += pixels;
        const Vec2 out = painter_.outputSize();
        // One 80 x 60 region of an 800 x 600 target gives 4800 / 480000 = 0.01.
        lastShare_ = out.x > 0 && out.y > 0 ? static_cast<double>(pixels) / (double(out.x) * out.y) : 1;
    }
    // Read after painting, so a generation raised by this very paint does not force the next frame
    // to be whole.
    texturesSeen_ = painter_.textures().generation();
    return true;
}

}  // namespace aj

// The window's frames as it presents them, repainting only what changed, against full paints of
// the same frames: real scenes in play, pixel for pixel, at a few times.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/sdl_offscreen.h"
#include "platform/render/sdl_painter.h"
#include "platform/render/sdl_presenter.h"
#include "platform/render/sprite_catalog.h"
#include "platform/ui/ui_draw.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

/// The target's pixels now.
std::vector<uint32_t> pixelsOf(SdlOffscreen& t) {
    SDL_RenderFlush(t.renderer());
    const SDL_Surface* s = t.surface();
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

/// Pixels that differ, and where ("x0,y0-x1,y1"), for the failure message.
std::pair<int, std::string> difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width) {
    int n = 0, x0 = width, y0 = 1 << 20, x1 = -1, y1 = -1;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
            ++n;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    return {n, std::to_string(x0) + "," + std::to_string(y0) + "-" + std::to_string(x1) + "," + std::to_string(y1)};
}

TEST(WindowFrames, RepaintingWhatChangedGivesTheFullPaintsPixels) {
    if (!TTF_WasInit()) TTF_Init();
    struct Case {
        const char* scene;
        int width, height;
    };
    // The map (clouds, eyes, the camera easing in), a station with its opening moves, the landing
    // (much in motion), the menu; 4:3 and 16:9 (letterboxed on the map).
    const Case cases[] = {
        {"Level", 1024, 768}, {"Check in", 1024, 768}, {"PlaneLanding", 1366, 768}, {"Main", 1366, 768}};
    for (const Case& c : cases) {
        test::SceneHarness h;
        h.load(c.scene);
        World& w = h.world();
        const Vec2 size{static_cast<float>(c.width), static_cast<float>(c.height)};
        w.pointer().setScreenSize(size);
        SdlOffscreen shown(c.width, c.height);
        SdlPainter painter(shown.renderer(), w.system<SpriteCatalog>(), test::buildAssetsDir() / "fonts");
        SdlPresenter presenter(shown.renderer(), nullptr, painter, w.system<SpriteCatalog>());
        DrawList list;
        for (int frame = 1; frame <= 200; ++frame) {
            w.step(1.0f / 60.0f);
            buildFrame(w, size, list);
            const SdlPresenter::Counts before = presenter.counts();
            const bool changed = presenter.present(list);
            // The share repainted, which paces the window, follows what the present did.
            const double share = presenter.lastShare();
            if (!changed) EXPECT_EQ(share, 0.0) << c.scene << " at frame " << frame;
            else if (presenter.counts().full > before.full) EXPECT_EQ(share, 1.0) << c.scene << " at frame " << frame;
            else
                EXPECT_TRUE(share > 0 && share <= FrameDamage::kFullShare)
                    << c.scene << " at frame " << frame << ": " << share;
            if (frame % 50 != 0) continue;
            // The same painter paints the whole frame over it: what it draws depends on what it
            // loaded before (a sprite once drawn large keeps its larger picture).
            const std::vector<uint32_t> presented = pixelsOf(shown);
            painter.paint(list);
            const auto [n, where] = difference(presented, pixelsOf(shown), c.width);
            EXPECT_EQ(n, 0) << c.scene << " at frame " << frame << ", within " << where;
        }
        EXPECT_GT(presenter.counts().partial, 0u) << c.scene << ": some frames were repainted in regions";
    }
}

}  // namespace
}  // namespace aj

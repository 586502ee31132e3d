// The window's frames as it presents them, repainting only what changed, against full paints of
// the same frames: real scenes in play, pixel for pixel, at a few times.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>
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

/// Presents `frames` frames of the harness's scene as the window does, repainting what changed,
/// and every `every` frames paints the whole frame over it: the two must agree pixel for pixel.
/// `before(frame)` runs before each step. Returns the presenter's counts.
SdlPresenter::Counts expectRegionsGiveWholePaints(test::SceneHarness& h, const char* what, int width, int height,
                                                  int frames, int every, const std::function<void(int)>& before = {}) {
    World& w = h.world();
    const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    w.pointer().setScreenSize(size);
    SdlOffscreen shown(width, height);
    SdlPainter painter(shown.renderer(), w.system<SpriteCatalog>(), test::buildAssetsDir() / "fonts");
    SdlPresenter presenter(shown.renderer(), nullptr, painter, w.system<SpriteCatalog>());
    DrawList list;
    for (int frame = 1; frame <= frames; ++frame) {
        if (before) before(frame);
        w.step(1.0f / 60.0f);
        buildFrame(w, size, list);
        const SdlPresenter::Counts counts = presenter.counts();
        const bool changed = presenter.present(list);
        // The share repainted, which paces the window, follows what the present did.
        const double share = presenter.lastShare();
        if (!changed) EXPECT_EQ(share, 0.0) << what << " at frame " << frame;
        else if (presenter.counts().full > counts.full) EXPECT_EQ(share, 1.0) << what << " at frame " << frame;
        else
            EXPECT_TRUE(share > 0 && share <= FrameDamage::kFullShare)
                << what << " at frame " << frame << ": " << share;
        if (frame % every != 0) continue;
        // The same painter paints the whole frame over it: what it draws depends on what it
        // loaded before (a sprite once drawn large keeps its larger picture).
        const std::vector<uint32_t> presented = pixelsOf(shown);
        painter.paint(list);
        const auto [n, where] = difference(presented, pixelsOf(shown), width);
        EXPECT_EQ(n, 0) << what << " at frame " << frame << ", within " << where;
    }
    return presenter.counts();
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
        const auto counts = expectRegionsGiveWholePaints(h, c.scene, c.width, c.height, 200, 50);
        EXPECT_GT(counts.partial, 0u) << c.scene << ": some frames were repainted in regions";
    }
}

TEST(WindowFrames, APanelOverMovingArtStaysWholeWhenRepaintedInRegions) {
    if (!TTF_WasInit()) TTF_Init();
    // Panels that dim the screen over art that goes on moving behind them (the menu's floating
    // title and breathing play control, a station's passengers): a region around the moving art
    // must be dimmed and covered by the panel as the whole paint is, in every frame.
    struct Case {
        const char* what;
        const char* scene;
        std::function<void(test::SceneHarness&)> open;
    };
    auto send = [](test::SceneHarness& h, const char* path, const char* method) {
        h.world().send(&h.get(path), method);
    };
    const Case cases[] = {
        {"the grown-ups' question", "Main",
         [&](test::SceneHarness& h) { send(h, "Canvas/CornerQuestion", "openPanel"); }},
        {"the start-again card", "Main",
         [&](test::SceneHarness& h) {
             h.get("Canvas/Corner").setActive(true);
             send(h, "Canvas/Corner", "AskStartAgain");
         }},
        {"the end panel at the gate", "Gate Scene",
         [&](test::SceneHarness& h) { send(h, "GameCompleteCanvas", "Load"); }},
    };
    for (const Case& c : cases) {
        test::SceneHarness h;
        h.load(c.scene);
        h.run(1.5);  // the scene under way, its art moving
        // Opening at frame 3, then checked every frame while the panel opens and settles.
        const auto counts = expectRegionsGiveWholePaints(h, c.what, 1280, 720, 90, 1, [&](int frame) {
            if (frame == 3) c.open(h);
        });
        EXPECT_GT(counts.partial, 10u) << c.what << ": the frames with the panel open were repainted in regions";
    }
}

}  // namespace
}  // namespace aj

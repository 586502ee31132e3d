// Each picture held once by the software path: the decoded picture let go once its copies
// exist and read again when a new size needs it, large ones resampled to any size from the file
// as it is read, and what a new scene does not draw let go; a painter that lived through all
// that draws every frame exactly as a new one does, and a large copy held packed draws exactly
// as the whole copy would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/render_test_kit.h"
#include "platform/render/sdl_offscreen.h"
#include "platform/render/sdl_painter.h"
#include "platform/render/sdl_picture_copy.h"
#include "platform/render/sdl_presenter.h"
#include "platform/render/sdl_qoi.h"
#include "platform/render/sdl_qoi_resampled.h"
#include "platform/render/sprite_catalog.h"

namespace aj::test {
namespace {

std::vector<uint8_t> spriteBytes(const std::string& file) {
    std::ifstream in(buildAssetsDir() / "sprites" / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

DrawCommand sprite(std::string_view name, Vec2 center, Vec2 size) {
    DrawCommand d;
    d.sprite = name;
    d.center = center;
    d.size = size;
    return d;
}

DrawList frame(std::string_view scene, std::vector<DrawCommand> commands) {
    DrawList list;
    list.scene = scene;
    list.viewport = {0, 0, 1024, 768};
    list.commands = std::move(commands);
    return list;
}

/// Pixels `painter` draws for `list` that a painter drawing it first would draw otherwise.
size_t differingFromAFreshPainter(SdlPainter& painter, SdlOffscreen& target, const SpriteCatalog& catalog,
                                  const DrawList& list) {
    painter.paint(list);
    SDL_RenderFlush(target.renderer());
    SdlOffscreen fresh(1024, 768);
    SdlPainter first(fresh.renderer(), catalog, buildAssetsDir() / "fonts");
    first.paint(list);
    SDL_RenderFlush(fresh.renderer());
    return differingPixels(target.surface(), fresh.surface());
}

TEST(ResampledQoi, EqualsTheWholeDecodedPictureResampledAndRefusesWhatItCannotMake) {
    struct Case {
        const char* file;
        SDL_Rect part;
        int w, h;
        bool made;
    };
    const Case cases[] = {
        {"checkin_bg.qoi", {0, 0, 3400, 1536}, 1900, 768, true},   // a backdrop stretched wide
        {"checkin_bg.qoi", {0, 0, 3400, 1536}, 1700, 768, true},   // halved both ways
        {"checkin_bg.qoi", {0, 0, 3400, 1536}, 2391, 1080, true},  // one step of any factor
        {"checkin_bg.qoi", {0, 0, 3400, 1536}, 1594, 720, true},   // a halving, then the rest
        {"checkin_bg.qoi", {0, 0, 3400, 1536}, 333, 150, true},    // several halvings
        {"logo_badge.qoi", {120, 35, 500, 600}, 251, 300, true},   // a part, with transparency
        {"logo_badge.qoi", {0, 0, 900, 900}, 1200, 450, true},     // wider than the picture
        {"logo_badge.qoi", {0, 0, 900, 900}, 449, 451, true},      // neither side halved
        {"logo_badge.qoi", {3, 5, 97, 101}, 1013, 1201, true},     // grown, from an odd part
        {"logo_badge.qoi", {450, 0, 1, 900}, 7, 3, true},          // one column
        {"logo_badge.qoi", {0, 899, 900, 1}, 5, 2, true},          // one row
        {"logo_badge.qoi", {0, 400, 900, 600}, 450, 300, false},   // below the picture
        {"logo_badge.qoi", {0, 0, 900, 900}, 0, 300, false},       // no size
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = spriteBytes(c.file);
        std::string error;
        SDL_Surface* made = resampledQoi(bytes, c.part.x, c.part.y, c.part.w, c.part.h, c.w, c.h, error);
        ASSERT_EQ(made != nullptr, c.made) << c.file << " to " << c.w << "x" << c.h << ": " << error;
        if (!made) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        const QoiPicture whole = decodeQoi(bytes, error);
        ASSERT_NE(whole.surface, nullptr) << error;
        SDL_Surface* reference = resample(whole.surface, c.part, c.w, c.h);
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(differingPixels(made, reference), 0u) << c.file << " to " << c.w << "x" << c.h;
        for (SDL_Surface* s : {made, reference, whole.surface}) SDL_FreeSurface(s);
    }
    const std::vector<uint8_t> bytes = spriteBytes("logo_badge.qoi");
    std::string error;
    EXPECT_EQ(resampledQoi(std::span(bytes.data(), bytes.size() / 2), 0, 0, 900, 900, 450, 450, error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(PicturesHeldOnce, DecodedPicturesGoOnceCopiedAndWhatANewSceneDoesNotDrawGoesWithTheirCopies) {
    SceneHarness h;
    const SpriteCatalog& catalog = h.world().system<SpriteCatalog>();
    SdlOffscreen target(1024, 768);
    SdlPainter painter(target.renderer(), catalog, buildAssetsDir() / "fonts");
    DrawCommand part = sprite("plant", {800, 500}, {130, 95});
    part.uv = {0, 0.5f, 1, 0.5f};
    DrawCommand faded = sprite("glow", {300, 300}, {150, 150});
    faded.color = {1, 1, 1, 0.6f};
    faded.flipX = true;
    // A backdrop stretched wider than its half picture: its whole one, 3400x1536, at half its rows.
    const DrawCommand backdrop = sprite("checkin_bg", {512, 384}, {1900, 768});
    const DrawCommand ball = sprite("item_ball", {600, 400}, {110, 110});

    const DrawList first = frame("One", {backdrop, faded, part, ball});
    EXPECT_EQ(differingFromAFreshPainter(painter, target, catalog, first), 0u);
    EXPECT_EQ(painter.textures().heldSprites(), 4u);
    EXPECT_EQ(painter.textures().heldPictures(), 0u) << "copies, and the ball's texture, hold the pixels";

    faded.size = {170, 170};  // a new size: the glow is read again
    EXPECT_EQ(differingFromAFreshPainter(painter, target, catalog, frame("One", {backdrop, faded, part})), 0u);

    EXPECT_EQ(differingFromAFreshPainter(painter, target, catalog, frame("Two", {ball})), 0u);
    EXPECT_EQ(painter.textures().heldSprites(), 1u) << "the new scene's first frame draws only the ball";

    // Back in the first scene, everything is read again and drawn as before.
    EXPECT_EQ(differingFromAFreshPainter(painter, target, catalog, first), 0u);
}

TEST(PicturesHeldOnce, AGrowingSpriteKeepsItsPictureUntilItHasStoodStillAWhileButNotEverySize) {
    SceneHarness h;
    const SpriteCatalog& catalog = h.world().system<SpriteCatalog>();
    SdlOffscreen target(1024, 768);
    SdlPainter painter(target.renderer(), catalog, buildAssetsDir() / "fonts");
    for (int f = 0; f < 20; ++f) {
        const float side = 100.0f + 2 * f;
        painter.paint(frame("One", {sprite("logo_badge", {512, 384}, {side, side})}));
        ASSERT_EQ(painter.textures().heldPictures(), f == 0 ? 0u : 1u) << "frame " << f;
    }
    EXPECT_LE(painter.textures().heldCopies(), 12u) << "the sizes it grew through are not all kept";
    const DrawList still = frame("One", {sprite("logo_badge", {512, 384}, {138, 138})});
    for (int f = 0; f < 60; ++f) painter.paint(still);
    EXPECT_EQ(painter.textures().heldPictures(), 0u);
    EXPECT_EQ(differingFromAFreshPainter(painter, target, catalog, still), 0u);
}

TEST(PicturesHeldOnce, ASpriteGrowingUnderRegionRepaintsHoldsItsLastFewSizesWhileStillOnesKeepTheirs) {
    SceneHarness h;
    const SpriteCatalog& catalog = h.world().system<SpriteCatalog>();
    SdlOffscreen target(1024, 768);
    SdlPainter painter(target.renderer(), catalog, buildAssetsDir() / "fonts");
    SdlPresenter presenter(target.renderer(), nullptr, painter, catalog);
    const SdlTextures& textures = painter.textures();
    DrawCommand grower = sprite("logo_badge", {300, 384}, {100, 100});
    const DrawCommand twin = sprite("logo_badge", {850, 200}, {150, 150});  // the same picture, still
    const DrawCommand still = sprite("item_ball", {850, 550}, {110, 110});
    DrawCommand mover = sprite("plant", {700, 40}, {40, 30});
    for (int f = 0; f < 150; ++f) {  // more frames than an unused size is kept
        grower.size = {100 + 2.2f * f, 100 + 2.2f * f};
        presenter.present(frame("One", {grower, twin, still, mover}));
        if (grower.size.x > 300) {  // three sizes hold more than a quarter of the screen
            ASSERT_LE(textures.heldCopies("logo_badge"), 8u) << "the twin's and the last few sizes at frame " << f;
        }
    }
    EXPECT_GT(presenter.counts().partial, 140u) << "the frames were repainted in regions";
    const size_t held = textures.heldCopies();
    // Something passing over the still sprites repaints them from the copies they kept.
    DrawList list;
    for (int f = 0; f < 30; ++f) {
        mover.center = {700 + 6.0f * f, 40 + 25.0f * f};
        list = frame("One", {grower, twin, still, mover});
        presenter.present(list);
    }
    EXPECT_GT(presenter.counts().partial, 170u);
    EXPECT_EQ(textures.heldCopies(), held) << "no copy made again";
    SDL_RenderFlush(target.renderer());
    const SurfacePtr repainted(SDL_ConvertSurface(target.surface(), target.surface()->format, 0));
    ASSERT_NE(repainted, nullptr);
    painter.paint(list);
    SDL_RenderFlush(target.renderer());
    EXPECT_EQ(differingPixels(repainted.get(), target.surface()), 0u) << "region repaints against a whole paint";
}

TEST(PicturesHeldOnce, ASmallSpritePulsingUnderRegionRepaintsKeepsTheSizesItCyclesThrough) {
    SceneHarness h;
    const SpriteCatalog& catalog = h.world().system<SpriteCatalog>();
    SdlOffscreen target(1024, 768);
    SdlPainter painter(target.renderer(), catalog, buildAssetsDir() / "fonts");
    SdlPresenter presenter(target.renderer(), nullptr, painter, catalog);
    DrawCommand marker = sprite("item_ball", {500, 400}, {100, 100});
    for (int f = 0; f < 120; ++f) {  // six cycles through 100..120 pixels and back
        const float side = 100 + 2.0f * static_cast<float>(f % 20 < 10 ? f % 20 : 20 - f % 20);
        marker.size = {side, side};
        presenter.present(frame("One", {marker}));
    }
    EXPECT_GT(presenter.counts().partial, 110u);
    EXPECT_EQ(painter.textures().heldCopies(), 11u) << "every size it cycles through, none made again";
}

TEST(PicturesHeldOnce, ALargeCopyHeldPackedDrawsAsTheWholeCopyBlittedWouldInAWholePaintAndInRegions) {
    SceneHarness h;
    const SpriteCatalog& catalog = h.world().system<SpriteCatalog>();
    SdlOffscreen target(1024, 768);
    SdlPainter painter(target.renderer(), catalog, buildAssetsDir() / "fonts");
    SdlPresenter presenter(target.renderer(), nullptr, painter, catalog);
    // An opaque backdrop wider than the screen, and over it a see-through picture drawn large,
    // mirrored and tinted: both far larger than a copy kept whole.
    const DrawCommand backdrop = sprite("checkin_bg", {512, 384}, {1900, 768});
    DrawCommand badge = sprite("logo_badge", {500, 390}, {700, 700});
    badge.flipX = true;
    badge.color = {1, 0.8f, 0.6f, 0.9f};
    DrawCommand mover = sprite("item_ball", {100, 100}, {110, 110});
    DrawList list;
    list.scene = "One";
    list.viewport = {0, 0, 1024, 768};
    list.commands = {backdrop, badge, mover};

    // The reference: the same copies made whole and blitted in turn.
    SdlOffscreen reference(1024, 768);
    SDL_Surface* out = reference.surface();
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 255));
    std::string error;
    const std::vector<uint8_t> bg = spriteBytes("checkin_bg.qoi");
    SurfacePtr bgCopy(resampledQoi(bg, 0, 0, 3400, 1536, 1900, 768, error));
    ASSERT_NE(bgCopy, nullptr) << error;
    SDL_SetSurfaceBlendMode(bgCopy.get(), SDL_BLENDMODE_NONE);
    SDL_Rect at{512 - 950, 0, 1900, 768};
    SDL_BlitSurface(bgCopy.get(), nullptr, out, &at);
    const std::vector<uint8_t> logo = spriteBytes("logo_badge.qoi");
    SurfacePtr badgeCopy(resampledQoi(logo, 0, 0, 900, 900, 700, 700, error));
    ASSERT_NE(badgeCopy, nullptr) << error;
    mirrorAndTint(badgeCopy.get(), true, false, 0xFFCF9AE7);  // the painter's 6-bit tint of the colour
    SDL_SetSurfaceBlendMode(badgeCopy.get(), SDL_BLENDMODE_BLEND);
    at = {500 - 350, 390 - 350, 700, 700};
    SDL_BlitSurface(badgeCopy.get(), nullptr, out, &at);

    auto drawnWithoutTheMover = [&] {
        SDL_RenderFlush(target.renderer());
        size_t differ = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) {
                const Vec2 m = list.commands[2].center;
                if (std::abs(x - m.x) < 60 && std::abs(y - m.y) < 60) continue;
                const uint32_t a = static_cast<const uint32_t*>(target.surface()->pixels)[y * 1024 + x];
                const uint32_t b = static_cast<const uint32_t*>(out->pixels)[y * 1024 + x];
                differ += (a & 0xFFFFFF) != (b & 0xFFFFFF);
            }
        return differ;
    };
    presenter.present(list);
    EXPECT_EQ(drawnWithoutTheMover(), 0u) << "a whole paint";
    for (int f = 1; f <= 20; ++f) {  // the mover crosses both, repainting small regions
        list.commands[2].center = {100 + 40.0f * f, 100 + 25.0f * f};
        presenter.present(list);
    }
    EXPECT_GE(presenter.counts().partial, 20u);
    EXPECT_EQ(drawnWithoutTheMover(), 0u) << "after region repaints";
}

}  // namespace
}  // namespace aj::test

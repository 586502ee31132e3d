// What the window repaints: the regions found between two frames' draw lists, and pixels of
// region repaints against full repaints on the kit's sprites.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/frame_damage.h"
#include "platform/render/render_test_kit.h"
#include "platform/render/sdl_painter.h"
#include "platform/render/sdl_presenter.h"
#include "platform/render/sprite_catalog.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_draw.h"

namespace aj::test {
namespace {

// Compares each frame's draw list with the one before it and checks which rectangles are reported
// for repainting, then checks by pixels that painting just those gives the same picture as
// painting everything. The first two tests drive FrameDamage alone, on lists built by hand, with
// measure() supplying each command's pixel rectangle. The RegionRepaint tests run a presenter into
// one offscreen target and a full paint into another. FrameDamage remembers the previous frame, so
// its first update asks for a full repaint and the order of the calls matters.
DrawCommand box(std::string_view sprite, Vec2 center, Vec2 size = {20, 20}) {
    DrawCommand d;
    d.sprite = sprite;
    d.center = center;
    d.size = size;
    return d;
}

// The casts cut towards zero, which is exact for the whole-number boxes of the case table: centre
// 50 and size 20 give 40 to 60. The clip is not looked at, so a command that only gains a clip
// measures the same as before and FrameDamage has to notice the change by itself.
PixelRect measure(const DrawCommand& d) {
    return {static_cast<int>(d.center.x - d.size.x / 2), static_cast<int>(d.center.y - d.size.y / 2),
            static_cast<int>(d.size.x), static_cast<int>(d.size.y)};
}

// One region must hold the whole of r; two regions that cover it only between them count as a
// miss.
bool covers(const std::vector<PixelRect>& regions, const PixelRect& r) {
    for (const PixelRect& g : regions)
        if (g.intersect(r) == r) return true;
    return false;
}

/// Three sprites far apart on a 400x300 screen.
DrawList baseList() {
    DrawList l;
    l.viewport = {0, 0, 400, 300};
    l.background = {0, 0, 0, 1};
    l.commands = {box("red", {50, 50}), box("green", {200, 150}), box("blue", {350, 250})};
    return l;
}

TEST(FrameDamage, FindsExactlyWhatChanged) {
    struct Case {
        const char* what;
        std::function<void(DrawList&)> change;
        Damage::Kind kind;
        std::vector<PixelRect> mustRepaint;  // old and new places
        std::vector<PixelRect> mustKeep;     // places no region may touch
    };
    const PixelRect red{40, 40, 20, 20}, green{190, 140, 20, 20}, blue{340, 240, 20, 20};
    const std::vector<Case> cases = {
        {"nothing", [](DrawList&) {}, Damage::Kind::None, {}, {red, green, blue}},
        {"one moved",
         [](DrawList& l) { l.commands[1].center.x += 5; },
         Damage::Kind::Regions,
         {green, {195, 140, 20, 20}},
         {red, blue}},
        {"tinted", [](DrawList& l) { l.commands[0].color.a = 0.5f; }, Damage::Kind::Regions, {red}, {green, blue}},
        {"other picture",
         [](DrawList& l) { l.commands[2].sprite = "white"; },
         Damage::Kind::Regions,
         {blue},
         {red, green}},
        {"one removed",
         [](DrawList& l) { l.commands.erase(l.commands.begin()); },
         Damage::Kind::Regions,
         {red},
         {green, blue}},
        {"one added before the rest",
         [](DrawList& l) {
             // Goes in at index 0, so the three old commands all shift by one; comparing the lists
             // index by index would report them as changed too.
             l.commands.insert(l.commands.begin(), box("white", {120, 60}));
         },
         Damage::Kind::Regions,
         {{110, 50, 20, 20}},
         {red, green, blue}},
        // One of the two is enough: the other keeps its place in order among the rest.
        {"two swapped",
         [](DrawList& l) { std::swap(l.commands[0], l.commands[1]); },
         Damage::Kind::Regions,
         {red},
         {green, blue}},
        {"clipped now",
         [](DrawList& l) {
             // Blue spans rows 240 to 260, wholly below this clip's end at 200, so it vanishes and
             // its old place needs repainting.
             l.clips.push_back({0, 0, 400, 200});
             l.commands[2].clip = 0;
         },
         Damage::Kind::Regions,
         {blue},
         {red, green}},
        {"background", [](DrawList& l) { l.background.r = 1; }, Damage::Kind::Full, {}, {}},
        {"viewport", [](DrawList& l) { l.viewport.x = 10; }, Damage::Kind::Full, {}, {}},
        {"most of the screen",
         [](DrawList& l) {
             // 380 x 280 is 106400 of the screen's 120000 pixels, about 89 percent, enough for a
             // full repaint to be expected instead of one huge region.
             l.commands.push_back(box("white", {200, 150}, {380, 280}));
         },
         Damage::Kind::Full,
         {},
         {}},
    };
    for (const Case& c : cases) {
        // A new FrameDamage for each case, so that no case is compared with the list of the one
        // before.
        FrameDamage damage;
        DrawList list = baseList();
        ASSERT_EQ(damage.update(list, {400, 300}, 1, measure).kind, Damage::Kind::Full) << "first frame";
        // The list is changed in place and passed again, so the comparison works only if
        // FrameDamage kept its own copy of the previous frame.
        c.change(list);
        const Damage& d = damage.update(list, {400, 300}, 1, measure);
        EXPECT_EQ(d.kind, c.kind) << c.what;
        // The cases that expect a full repaint leave both lists empty, so for them only the kind
        // is checked.
        for (const PixelRect& r : c.mustRepaint) EXPECT_TRUE(covers(d.regions, r)) << c.what;
        for (const PixelRect& r : c.mustKeep)
            for (const PixelRect& g : d.regions) EXPECT_FALSE(g.overlaps(r)) << c.what;
        // Regions must also be disjoint, or some pixels would be repainted twice in one frame.
        for (size_t a = 0; a < d.regions.size(); ++a)
            for (size_t b = a + 1; b < d.regions.size(); ++b) EXPECT_FALSE(d.regions[a].overlaps(d.regions[b]));
    }
}

TEST(FrameDamage, ComparesTextByContentAndRepaintsAllAfterInvalidateOrNewPictures) {
    FrameDamage damage;
    std::string text = "Hello";
    DrawList list = baseList();
    DrawCommand label = box("", {200, 50}, {60, 20});
    label.kind = DrawCommand::Kind::Text;
    label.text = text;
    list.commands.push_back(label);
    damage.update(list, {400, 300}, 1, measure);
    text[0] = 'J';  // the same buffer, other letters: the view alone cannot tell
    // The list now shows only the new letters, so this passes only if the old ones were copied at
    // the last update. The None that follows shows that the copy was refreshed as well.
    EXPECT_EQ(damage.update(list, {400, 300}, 1, measure).kind, Damage::Kind::Regions);
    EXPECT_EQ(damage.update(list, {400, 300}, 1, measure).kind, Damage::Kind::None);
    EXPECT_EQ(damage.update(list, {400, 300}, 2, measure).kind, Damage::Kind::Full) << "pictures changed";
    EXPECT_EQ(damage.update(list, {800, 600}, 2, measure).kind, Damage::Kind::Full) << "window resized";
    damage.invalidate();
    EXPECT_EQ(damage.update(list, {800, 600}, 2, measure).kind, Damage::Kind::Full) << "window exposed";
    // An invalidate lasts for one update; after that full repaint, comparing starts again.
    EXPECT_EQ(damage.update(list, {800, 600}, 2, measure).kind, Damage::Kind::None);
}

/// The kit's world drawn twice: through a presenter that repaints what changed into one target,
/// and fully into another; both must hold the same pixels.
class RegionRepaint : public ::testing::Test {
protected:
    // Runs before each test, hence the check: TTF_Init counts its calls, and repeated ones would
    // pile up.
    void SetUp() override {
        if (!TTF_WasInit()) TTF_Init();
    }
    // Call it once per world step. The presenter paints only what differs from the list it was
    // given last, so an error left in the target by an earlier frame stays there and still shows
    // up here later.
    void expectSamePixels() {
        DrawList list;
        buildFrame(kit.world(), kit.size(), list);
        presenter.present(list);
        kit.render();  // the full paint, into the kit's own target
        SDL_Surface* a = regions.surface();
        SDL_Surface* b = kit.target().surface();
        // SDL may hold drawing commands back in a batch; without the flushes the surfaces could be
        // read before the frame has reached them.
        SDL_RenderFlush(regions.renderer());
        SDL_RenderFlush(kit.target().renderer());
        int differing = 0;
        for (int y = 0; y < a->h; ++y)
            for (int x = 0; x < a->w; ++x) {
                // The pitch is in bytes and may include padding, so it is divided by 4 to step in
                // 32-bit pixels: with a pitch of 1600, row 2 starts at pixel 800.
                const auto* pa = static_cast<const uint32_t*>(a->pixels) + y * a->pitch / 4;
                const auto* pb = static_cast<const uint32_t*>(b->pixels) + y * b->pitch / 4;
                differing += pa[x] != pb[x];
            }
        EXPECT_EQ(differing, 0) << "at frame " << presenter.counts().frames;
    }
    // Declaration order matters: the painter takes its renderer from regions and its catalog from
    // the kit's world, and the presenter takes the painter. Members are built from top to bottom
    // and destroyed in reverse.
    RenderKit kit{400, 300};
    SdlOffscreen regions{400, 300};
    SdlPainter painter{regions.renderer(), kit.world().system<SpriteCatalog>(), buildAssetsDir() / "fonts"};
    SdlPresenter presenter{regions.renderer(), nullptr, painter, kit.world().system<SpriteCatalog>()};
};

TEST_F(RegionRepaint, MovingTurningAndFadingSpritesGiveTheFullPaintsPixels) {
    kit.sprite("back", "halves", {0, 0, 0}, -1).setLocalScale({6, 4, 1});
    GameObject& mover = kit.sprite("mover", "red", {-3, 1, 0}, 1);
    GameObject& turner = kit.sprite("turner", "green", {1, -1, 0}, 2);
    GameObject& fader = kit.sprite("fader", "blue", {2.5f, 2, 0}, 3);
    GameObject& grower = kit.sprite("grower", "detail", {-2, -2, 0}, 4);
    kit.sprite("still", "white", {3, -3, 0}, 5);
    // Every value is worked out from f, with fractional steps, so edges keep landing at different
    // places within a pixel. The fader ends at 1 - 39/50 = 0.22, so it stays visible throughout.
    for (int f = 0; f < 40; ++f) {
        mover.setPosition({-3 + f * 0.137f, 1 + f * 0.05f, 0});
        turner.setLocalEulerAngles({0, 0, f * 7.3f});
        fader.get<SpriteRenderer>()->color.a = 1 - f / 50.0f;
        grower.setLocalScale({1 + f * 0.031f, 1 + f * 0.017f, 1});
        kit.world().step(1.0f / 60.0f);
        expectSamePixels();
    }
    // Without this the test would also pass if every frame were painted in full. At least 31 of
    // the 40 must be partial, which leaves room for the first frame and a few large changes.
    EXPECT_GT(presenter.counts().partial, 30u) << "the frames were repainted in regions";
}

TEST_F(RegionRepaint, AFillOverTheWholeScreenCoversEveryRegionUnderIt) {
    // A dim over moving sprites, as behind a panel: each small region the sprite leaves or
    // enters is dimmed as the whole paint dims it, wherever it lies on the screen.
    SdlPainter whole{kit.target().renderer(), kit.world().system<SpriteCatalog>(), buildAssetsDir() / "fonts"};
    DrawCommand dim;
    dim.kind = DrawCommand::Kind::Fill;
    dim.center = {200, 150};
    dim.size = {400, 300};
    // At alpha 0.6 the fill blends with what is below it. A region dimmed again without its
    // background and sprites being redrawn first would differ from the full paint.
    dim.color = {0.18f, 0.16f, 0.2f, 0.6f};
    for (int f = 0; f < 30; ++f) {
        // Green and the dim are the same in every frame, so the dim must not count as damage
        // although it covers the screen; only the places of red and blue should.
        DrawList list = baseList();
        // Red first spans 4 to 20 across and 2 to 18 down, and by the last frame its centre has
        // reached (99, 68).
        list.commands[0] = box("red", {12.0f + f * 3, 10.0f + f * 2}, {16, 16});  // from the corner inwards
        list.commands[2] = box("blue", {380.0f - f * 7, 280}, {30, 30});
        list.commands.push_back(dim);
        presenter.present(list);
        whole.paint(list);
        SDL_RenderFlush(regions.renderer());
        SDL_RenderFlush(kit.target().renderer());
        EXPECT_EQ(differingPixels(regions.surface(), kit.target().surface()), 0u) << "at frame " << f;
    }
    EXPECT_GT(presenter.counts().partial, 25u) << "the frames were repainted in regions";
}

TEST_F(RegionRepaint, AFinishedMotionPresentsNothingMore) {
    GameObject& mover = kit.sprite("mover", "red", {-3, 0, 0});
    kit.sprite("still", "blue", {2, 1, 0});
    // Half a second at 60 steps a second is about 30 steps, half of the 60 frames run below.
    moveTo(mover, {1, -1, 0}, {.duration = 0.5f});
    int presented = 0, afterSettling = 0;
    for (int f = 0; f < 60; ++f) {
        kit.world().step(1.0f / 60.0f);
        DrawList list;
        buildFrame(kit.world(), kit.size(), list);
        // Each frame passes a newly built list, so the presenter has to find out from its contents
        // that nothing changed.
        const bool shown = presenter.present(list);
        presented += shown;
        // f = 33 comes after 34 steps, about 0.57 seconds, which allows a few frames for rounding
        // and the final position. The 27 frames from there on must present nothing.
        if (f > 32) afterSettling += shown;
    }
    EXPECT_GT(presented, 25);
    EXPECT_EQ(afterSettling, 0);
}

}  // namespace
}  // namespace aj::test

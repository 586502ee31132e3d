// The painter's software path: a frame prepared ahead on other threads against the same frame
// loaded on first use, and parts of pictures drawn 1:1.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <unistd.h>
#include <future>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/render_test_kit.h"
#include "platform/render/sdl_offscreen.h"
#include "platform/render/sdl_painter.h"
#include "platform/render/sprite_catalog.h"

namespace aj::test {
namespace {

// Only the kind, name, centre and size are set here; a test changes colour, angle, flip or uv on
// the returned command before adding it to a list.
DrawCommand sprite(std::string_view name, Vec2 center, Vec2 size) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Sprite;
    d.sprite = name;
    d.center = center;
    d.size = size;
    return d;
}

/// A frame of the build's art: a scaled background, then mirrored, tinted, turned and cropped
/// sprites, and wrapped text.
DrawList artFrame() {
    DrawList list;
    list.viewport = {0, 0, 1024, 768};
    list.background = {0.2f, 0.4f, 0.6f, 1};
    // 1400 wide around x 512 runs from -188 to 1212, so the background hangs 188 pixels over each
    // side of the 1024 viewport, while its height fits exactly.
    list.commands.push_back(sprite("checkin_bg", {512, 384}, {1400, 768}));
    DrawCommand glow = sprite("glow", {300, 300}, {150, 150});
    glow.flipX = true;
    glow.color = {1, 0.8f, 0.5f, 0.7f};
    list.commands.push_back(glow);
    DrawCommand ball = sprite("item_ball", {600, 400}, {110, 110});
    ball.angle = 30;
    list.commands.push_back(ball);
    DrawCommand plant = sprite("plant", {800, 500}, {130, 95});
    // uv is an offset and then a size, as fractions of the picture: the full width, and the half
    // of the height that starts at 0.5.
    plant.uv = {0, 0.5f, 1, 0.5f};
    list.commands.push_back(plant);
    DrawCommand text;
    text.kind = DrawCommand::Kind::Text;
    text.text = "İyi yolculuklar! ĞÜŞİÖÇ, wrapped in a narrow box";
    text.center = {400, 650};
    // The text is far too long for one 300-pixel line at 40 pixels, so it must wrap, and its
    // letters go beyond ASCII.
    text.size = {300, 120};
    text.fontPixels = 40;
    text.bold = true;
    text.wrap = true;
    text.align = TextAlign::UpperLeft;
    list.commands.push_back(text);
    return list;
}

/// A sprites folder of its own, with the build's index and the pictures `list` draws.
std::filesystem::path copyOfSprites(const DrawList& list) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("aj-prepared-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sprites");
    const auto from = buildAssetsDir() / "sprites";
    std::filesystem::copy_file(from / "index.json", dir / "sprites" / "index.json",
                               std::filesystem::copy_options::overwrite_existing);
    for (const DrawCommand& d : list.commands)
        if (d.kind == DrawCommand::Kind::Sprite)
            for (const char* picture : {".qoi", ".half.qoi"}) {
                const std::string file = std::string(d.sprite) + picture;
                // A picture may lack one of the two files, and copying an absent one would throw.
                if (std::filesystem::exists(from / file))
                    std::filesystem::copy_file(from / file, dir / "sprites" / file,
                                               std::filesystem::copy_options::overwrite_existing);
            }
    // The folder above "sprites" is returned, because that is what HarnessDef::assetsDir takes.
    return dir;
}

// One list is painted twice and compared pixel by pixel: by a painter that loads as it draws, and
// by one that gets everything through prepare() and adopt() and finds the sprites folder gone.
TEST(PreparedFrame, DrawsWhatLoadingOnFirstUseDrawsWithoutReadingAFileAgain) {
    if (!TTF_WasInit()) TTF_Init();
    // The log is shared, so older lines must go before the check for "cannot be loaded".
    log().clearLines();
    const DrawList list = artFrame();
    const auto fonts = buildAssetsDir() / "fonts";

    SceneHarness lazyWorld;
    SdlOffscreen lazy(1024, 768);
    SdlPainter lazyPainter(lazy.renderer(), lazyWorld.world().system<SpriteCatalog>(), fonts);
    lazyPainter.paint(list);
    // SDL batches its draw calls; without the flush the surface could still lack some of them when
    // it is compared.
    SDL_RenderFlush(lazy.renderer());

    // This world gets a copy because its sprites are deleted below, which must not touch the
    // build's assets.
    const auto assets = copyOfSprites(list);
    HarnessDef def;
    def.assetsDir = assets;
    SceneHarness preparedWorld(def);
    std::promise<bool> software;
    auto ready =
        SdlPainter::prepare(preparedWorld.world().system<SpriteCatalog>(), fonts, list, software.get_future().share());
    // prepare() was started before this answer was known. It has to be given before ready.get(),
    // or work that waits for it could never finish.
    software.set_value(true);
    // get() waits until the preparation is done, so it must come before the folder is removed.
    SdlPainter::Prepared prepared = ready.get();
    std::filesystem::remove_all(assets / "sprites");  // from here on the painter may read nothing

    SdlOffscreen target(1024, 768);
    SdlPainter painter(target.renderer(), preparedWorld.world().system<SpriteCatalog>(), fonts);
    // Adopting comes before the first paint; otherwise the painter would look for pictures in a
    // folder that no longer exists.
    painter.adopt(std::move(prepared));
    painter.paint(list);
    SDL_RenderFlush(target.renderer());
    EXPECT_EQ(differingPixels(lazy.surface(), target.surface()), 0u);
    EXPECT_FALSE(log().contains("cannot be loaded")) << "a prepared sprite was read again";
    std::filesystem::remove_all(assets);
}

// A fresh painter's first frame is the reference, since it has nothing kept from earlier frames. A
// second painter then draws the same list three times and must match it each time, for both
// scalings and both tints.
TEST(OversizedSprite, AStillPictureScaledFarPastTheScreenPaintsAsOnItsFirstFrame) {
    // Too large for a resampled copy; SDL scales it whole each frame, the painter keeps the part seen.
    SceneHarness world;
    const SpriteCatalog& catalog = world.world().system<SpriteCatalog>();
    const auto fonts = buildAssetsDir() / "fonts";
    // The hint holds for the whole process, so it is put back at the end. It is copied into a
    // string because SDL_SetHint may free the old text.
    const std::string quality =
        SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY) ? SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY) : "0";
    for (const char* scaling : {"0", "1"})  // nearest (offscreen), linear (the window)
        for (const Color tint : {kWhite, Color{1, 0.8f, 0.6f, 0.5f}}) {
            // SDL reads this hint when a texture is created, so it is set before the painters of
            // this round are made.
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, scaling);
            DrawList list = artFrame();
            // Around x 1800.5 a width of 9001.7 runs from -2700.35 to 6301.35, and the height from
            // -1601.3 to 3401.9: the screen is covered and no edge falls on a whole pixel.
            DrawCommand huge = sprite("checkin_bg", {1800.5f, 900.3f}, {9001.7f, 5003.2f});
            huge.color = tint;
            // Index 1 puts it over the background but under the other sprites, so those blend onto
            // it.
            list.commands.insert(list.commands.begin() + 1, huge);
            SdlOffscreen first(1024, 768);
            SdlPainter once(first.renderer(), catalog, fonts);
            once.paint(list);
            SDL_RenderFlush(first.renderer());

            SdlOffscreen target(1024, 768);
            SdlPainter painter(target.renderer(), catalog, fonts);
            for (int frame = 0; frame < 3; ++frame) {
                painter.paint(list);
                SDL_RenderFlush(target.renderer());
                EXPECT_EQ(differingPixels(first.surface(), target.surface()), 0u)
                    << "scaling " << scaling << ", frame " << frame;
            }
        }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, quality.c_str());
}

// The left half of a 100x100 picture is 50x100, the size it is drawn at, so nothing is scaled. It
// covers x 175 to 225, which holds both sampled points; the whole picture squeezed in would turn
// blue at 200.
TEST(SpritePart, APartDrawnAtItsOwnPixelSizeShowsOnlyThatPart) {
    RenderKit kit;  // "halves": 100x100, red on the left, blue on the right
    SdlOffscreen target(400, 300);
    SdlPainter painter(target.renderer(), kit.world().system<SpriteCatalog>(), buildAssetsDir() / "fonts");
    DrawList list;
    list.viewport = {0, 0, 400, 300};
    DrawCommand left = sprite("halves", {200, 150}, {50, 100});
    left.uv = {0, 0, 0.5f, 1};
    list.commands.push_back(left);
    painter.paint(list);
    EXPECT_COLOR(target.pixel(180, 150), kRed);
    EXPECT_COLOR(target.pixel(220, 150), kRed) << "the whole picture squeezed would show blue here";
}

// At 30 pixels a unit the small sprite fits within the half picture's 50 pixels. Scaled by 3 the
// other needs 90, and that one large draw switches both to the whole picture.
TEST(SpriteDetail, DrawnNoLargerThanTheHalfPictureItShowsThatAndLargerTheWhole) {
    RenderKit kit;  // 30 pixels a unit: "detail" is drawn 30 pixels wide, its half picture has 50
    kit.sprite("Small", "detail", {-3, 0, 0});
    kit.render();
    EXPECT_COLOR(kit.pixelAt({-3, 0}), kGreen);
    kit.sprite("Large", "detail", {2, 0, 0}).setLocalScale({3, 3, 1});
    kit.render();
    EXPECT_COLOR(kit.pixelAt({2, 0}), kRed) << "90 pixels wide needs the whole picture";
    EXPECT_COLOR(kit.pixelAt({-3, 0}), kRed) << "one picture a sprite, so both draws look alike";
}

}  // namespace
}  // namespace aj::test

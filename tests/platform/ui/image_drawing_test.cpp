// Pixels of UI images: fill amount, cropping instead of squeezing, raw images from bytes, text.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/render/render_test_kit.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace aj::test {
namespace {

/// A canvas whose reference pixels are the kit's 400x300 screen pixels, with one stretched child.
GameObject& fullScreenChild(RenderKit& kit) {
    // The anchors span the whole parent and sizeDelta adds nothing, so the child covers exactly
    // 400x300 pixels. The tests rely on this when they turn fractions of the screen into pixel
    // positions.
    GameObject& canvas = kit.world().create("Canvas");
    canvas.add<Canvas>().referenceResolution = {400, 300};
    GameObject& child = kit.world().create("Child", &canvas);
    auto& rt = child.add<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    return child;
}

// The two probe points sit on either side of the fill edge. Filling 0.4 from the bottom covers y
// from 0.6 to 1, so 0.65 must be red and 0.55 must stay black.
struct FillCase {
    const char* what;
    FillMethod method;
    int origin;
    float amount;
    Vec2 inside, outside;  // 0..1 of the screen, y down
};

class FillAmount : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillAmount, OnlyTheFilledShareIsDrawn) {
    const FillCase& c = GetParam();
    RenderKit kit;
    auto& im = fullScreenChild(kit).add<Image>();
    im.color = {1, 0, 0, 1};
    im.fillMethod = c.method;
    im.fillOrigin = c.origin;
    im.fillAmount = c.amount;
    kit.render();
    // Scales a fraction to a pixel: with a quarter filled from the left the edge is at x 100, and
    // the probes read x 80 and x 120.
    auto px = [&](Vec2 f) { return kit.pixel(int(f.x * 400), int(f.y * 300)); };
    EXPECT_COLOR(px(c.inside), kRed) << c.what;
    EXPECT_COLOR(px(c.outside), kBlack) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillAmount,
    ::testing::Values(FillCase{"from the left", FillMethod::Horizontal, 0, 0.25f, {0.2f, 0.5f}, {0.3f, 0.5f}},
                      FillCase{"from the right", FillMethod::Horizontal, 1, 0.25f, {0.8f, 0.5f}, {0.7f, 0.5f}},
                      FillCase{"from the bottom", FillMethod::Vertical, 0, 0.4f, {0.5f, 0.65f}, {0.5f, 0.55f}},
                      FillCase{"from the top", FillMethod::Vertical, 1, 0.4f, {0.5f, 0.35f}, {0.5f, 0.45f}},
                      FillCase{"nearly empty", FillMethod::Horizontal, 0, 0.05f, {0.02f, 0.5f}, {0.08f, 0.5f}}));

TEST(FillAmountSprite, AFillCropsThePictureInsteadOfSqueezingIt) {
    RenderKit kit;
    auto& im = fullScreenChild(kit).add<Image>();
    im.sprite = {"halves"};  // red left half, blue right half
    // Half the width is 200 pixels, which is exactly the red half at its natural scale. Squeezed
    // into the same space, the picture would change to blue at x 100, so the probe at 180 tells
    // the two apart.
    im.fillAmount = 0.5f;
    kit.render();
    EXPECT_COLOR(kit.pixel(40, 150), kRed);
    EXPECT_COLOR(kit.pixel(180, 150), kRed) << "a squeezed picture would show blue here";
    EXPECT_COLOR(kit.pixel(260, 150), kBlack);
    // An amount of zero must draw nothing at all, not a thin strip or the whole picture.
    im.fillAmount = 0;
    kit.render();
    EXPECT_COLOR(kit.pixel(40, 150), kBlack);
}

// Encodes an 8x8 single-colour picture in memory. The stream writes straight into the vector's
// storage, so the vector must not reallocate while the stream is open; shrinking it is fine.
std::vector<uint8_t> pngBytes(Uint32 argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    std::vector<uint8_t> out(4096);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    // The last argument keeps the stream open after saving, because its position is still needed
    // as the length of the encoded data.
    IMG_SavePNG_RW(s, rw, 0);
    out.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

TEST(RawImageBytes, DecodedBytesShowAndBadBytesKeepTheOldPicture) {
    RenderKit kit;
    auto& raw = fullScreenChild(kit).add<RawImage>();
    ASSERT_TRUE(raw.loadImage(pngBytes(0xFF00FF00)));
    kit.render();
    EXPECT_COLOR(kit.pixel(200, 150), kGreen);
    // Remembers the good texture so that the failed load can be shown to leave both the reference
    // and the drawn pixels as they were.
    const SpriteRef before = raw.texture;
    const std::vector<uint8_t> junk = {'<', 'h', 't', 'm', 'l', '>', 0, 1, 2, 3};
    EXPECT_FALSE(raw.loadImage(junk));
    EXPECT_EQ(raw.texture, before);
    EXPECT_TRUE(log().contains("could not be read"));
    kit.render();
    EXPECT_COLOR(kit.pixel(200, 150), kGreen);
}

TEST(TextDrawing, TheShippedFontHasTurkishCapitalsAndTheyDrawInk) {
    if (!TTF_WasInit()) TTF_Init();
    const auto file = buildAssetsDir() / "fonts" / "Andika-Regular.ttf";
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), 40);
    ASSERT_NE(font, nullptr) << file;
    // Glyphs are checked by code point because a font can draw a substitute mark for a missing
    // one, and that would count as ink below.
    for (Uint32 ch : {0x130u /*İ*/, 0x15Eu /*Ş*/, 0x11Eu /*Ğ*/, 0xDCu /*Ü*/, 0xD6u /*Ö*/, 0xC7u /*Ç*/})
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, ch)) << std::hex << ch;
    TTF_CloseFont(font);

    RenderKit kit;
    auto& text = fullScreenChild(kit).add<Text>();
    text.fontSize = 200;
    text.color = {1, 1, 1, 1};
    // Counts bright samples on every second pixel both ways, 200 by 150 in all. The text is white
    // on black, so the red channel alone is enough.
    auto ink = [&](const char* s) {
        text.text = s;
        kit.render();
        int n = 0;
        for (int y = 0; y < 300; y += 2)
            for (int x = 0; x < 400; x += 2) n += kit.pixel(x, y).r > 0.5f;
        return n;
    };
    // Both strings go through the same Text with the same settings, so any difference in ink comes
    // from the letter itself.
    const int dotted = ink("İ"), plain = ink("I");
    EXPECT_GT(plain, 100);
    EXPECT_GT(dotted, plain) << "the capital İ carries its dot";
}

}  // namespace
}  // namespace aj::test

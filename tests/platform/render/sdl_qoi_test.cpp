// The build's QOI sprites against the PNGs they are made from, and bytes that are no QOI.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/sdl_qoi.h"
#include "support/scene_harness.h"

namespace aj::test {
namespace {

// A file that cannot be opened gives an empty vector, not an error, so a missing sprite shows up
// only in the caller's own checks.
std::vector<uint8_t> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns a new surface that the caller must free, or null when loading or converting fails. The
// fixed format makes each pixel one uint32_t with alpha in its top byte, which the comparison
// below relies on.
SDL_Surface* pngAsArgb(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

class BuildQoi : public ::testing::TestWithParam<const char*> {};

TEST_P(BuildQoi, HoldsExactlyThePixelsOfItsPngAndSaysWhetherAnyIsTransparent) {
    const auto dir = buildAssetsDir() / "sprites";
    const std::string name = GetParam();
    SDL_Surface* png = pngAsArgb(dir / (name + ".png"));
    ASSERT_NE(png, nullptr) << IMG_GetError();
    std::string error;
    const QoiPicture qoi = decodeQoi(bytesOf(dir / (name + ".qoi")), error);
    ASSERT_NE(qoi.surface, nullptr) << error;
    ASSERT_EQ(qoi.surface->w, png->w);
    ASSERT_EQ(qoi.surface->h, png->h);
    bool transparent = false;
    size_t differing = 0;
    for (int y = 0; y < png->h; ++y) {
        // Rows are found through each surface's own pitch, since a row may be padded beyond its w
        // pixels and the two surfaces need not be padded alike.
        const auto* a = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(png->pixels) + y * png->pitch);
        const auto* b = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(qoi.surface->pixels) +
                                                          y * qoi.surface->pitch);
        for (int x = 0; x < png->w; ++x) {
            // Differences are counted and checked once after the loops, so a wrong picture gives
            // one failure with a number and not one for each pixel.
            differing += a[x] != b[x];
            // Alpha is the top byte: 0x80FF0000 >> 24 is 0x80, not 0xFF, so one such pixel is
            // enough to make the picture transparent.
            transparent |= (a[x] >> 24) != 0xFF;
        }
    }
    EXPECT_EQ(differing, 0u) << name;
    EXPECT_EQ(qoi.opaque, !transparent) << name;
    SDL_FreeSurface(png);
    SDL_FreeSurface(qoi.surface);
}

// An opaque background with gradients, soft-edged art, an emoji and a small sprite.
INSTANTIATE_TEST_SUITE_P(Sprites, BuildQoi, ::testing::Values("checkin_bg", "glow", "item_ball", "sparkle"));

TEST(QoiDecode, CutShortOrForeignBytesAreRefusedWithAReason) {
    const std::vector<uint8_t> whole = bytesOf(buildAssetsDir() / "sprites" / "plant.qoi");
    // The size check also keeps whole.size() - 9 from wrapping around below zero, and makes a
    // third of the file longer than the 22 bytes tried before it.
    ASSERT_GT(whole.size(), 100u);
    // A QOI file has a 14-byte header and an 8-byte end marker. So 13 bytes is one short of a
    // header, 22 has room for both but for no pixel data, and dropping 9 loses the marker and one
    // byte before it.
    for (size_t keep : {size_t{0}, size_t{13}, size_t{22}, whole.size() / 3, whole.size() - 9}) {
        std::string error;
        const QoiPicture q = decodeQoi(std::span(whole.data(), keep), error);
        EXPECT_EQ(q.surface, nullptr) << keep << " bytes";
        EXPECT_FALSE(error.empty()) << keep << " bytes";
    }
    // The width follows the four magic bytes with its high byte first, so changing byte 4 alone is
    // enough to make it enormous while the rest of the file stays valid.
    std::vector<uint8_t> huge = whole;
    huge[4] = 0x7F;  // a width of two billion pixels
    std::string error;
    EXPECT_EQ(decodeQoi(huge, error).surface, nullptr);
    std::vector<uint8_t> png = bytesOf(buildAssetsDir() / "sprites" / "plant.png");
    EXPECT_EQ(decodeQoi(png, error).surface, nullptr);
    EXPECT_NE(error.find("not a QOI"), std::string::npos) << error;
}

}  // namespace
}  // namespace aj::test

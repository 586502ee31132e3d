// Large copies held packed: every tile unpacks to exactly the pixels put in.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/render/packed_copy.h"

namespace aj::test {
namespace {

// Packs pictures of differing size and content row by row, unpacks them tile by tile into a plain
// buffer and compares the two. Rows go in from the top, and unpacking waits until the copy reports
// itself complete.
TEST(PackedCopy, UnpacksEveryTileToThePixelsPut) {
    struct Case {
        const char* what;
        int w, h;
        std::function<uint32_t(int x, int y)> pixel;
    };
    uint32_t noise = 12345;
    const Case cases[] = {
        {"one colour, runs longer than an op holds", 300, 70, [](int, int) { return 0xFF3366CCu; }},
        {"transparent black, the colour table's first slot", 129, 33, [](int, int) { return 0u; }},
        {"small and larger steps", 260, 40,
         [](int x, int y) { return 0xFF000000u | static_cast<uint32_t>(x * 3 % 256) << 16 | (y * 7 % 256) << 8 | x; }},
        {"changing alpha", 131, 65,
         [](int x, int y) { return static_cast<uint32_t>((x + y) % 256) << 24 | 0x00808080u; }},
        {"noise", 257, 97,
         [&noise](int, int) {
             // Each call moves the shared state on, with unsigned wrap-around, so the same x and y
             // never give a repeatable pixel.
             noise = noise * 1103515245u + 12345u;
             return noise;
         }},
        {"stripes of colours seen before", 128, 32,
         [](int x, int) { return x % 3 == 0   ? 0xFFFF0000u
                                 : x % 3 == 1 ? 0x8000FF00u
                                              : 0xFF0000FFu; }},
        {"one pixel", 1, 1, [](int, int) { return 0x12345678u; }},
    };
    for (const Case& c : cases) {
        // The pixels are generated once and kept, since asking the noise case again would give
        // other values.
        std::vector<uint32_t> px(static_cast<size_t>(c.w) * c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) px[static_cast<size_t>(y) * c.w + x] = c.pixel(x, y);
        PackedCopy packed(c.w, c.h);
        for (int y = 0; y < c.h; ++y) {
            // Must stay false until the last row is in.
            ASSERT_FALSE(packed.complete());
            packed.addRow(px.data() + static_cast<size_t>(y) * c.w);
        }
        ASSERT_TRUE(packed.complete()) << c.what;
        // A filler that is not zero, or the transparent black case would pass with nothing
        // written.
        std::vector<uint32_t> out(px.size(), 0xDEADBEEF);
        // Edge tiles must be cut to the picture: for the 1x1 case, out has room for a single
        // pixel.
        for (int ty = 0; ty < packed.tilesDown(); ++ty)
            for (int tx = 0; tx < packed.tilesAcross(); ++tx)
                packed.unpack(
                    tx, ty,
                    out.data() + static_cast<size_t>(ty) * PackedCopy::kTileHeight * c.w + tx * PackedCopy::kTileWidth,
                    c.w);
        EXPECT_EQ(out, px) << c.what;
    }
}

}  // namespace
}  // namespace aj::test

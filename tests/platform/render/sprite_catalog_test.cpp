// Sprite numbers: one per name for the catalog's life, and what they find follows the index.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/sprite_catalog.h"
#include "support/scene_harness.h"

namespace aj::test {
namespace {

// Numbers are taken once and then used across a change of index, so what find() returns must come
// from the index held at that moment.
TEST(SpriteNumbers, StayWithTheirNameAndFindWhatTheIndexHoldsNow) {
    SceneHarness h;
    SpriteCatalog& catalog = h.world().system<SpriteCatalog>();
    catalog.setIndex({{"ball", SpriteInfo{10, 20}}});
    EXPECT_EQ(catalog.spriteId(""), 0u);
    EXPECT_EQ(catalog.find(0u), nullptr);
    // "later" is not in the index yet, but it gets a number of its own; find() gives null for it
    // until an index holds the name.
    const uint32_t ball = catalog.spriteId("ball"), later = catalog.spriteId("later");
    EXPECT_NE(ball, 0u);
    EXPECT_NE(ball, later);
    EXPECT_EQ(catalog.spriteId("ball"), ball);
    EXPECT_EQ(catalog.spriteName(ball), "ball");
    ASSERT_NE(catalog.find(ball), nullptr);
    EXPECT_EQ(catalog.find(ball)->height, 20);
    EXPECT_EQ(catalog.find(later), nullptr);

    // The same number now has to lead to height 40 instead of 20.
    catalog.setIndex({{"ball", SpriteInfo{30, 40}}, {"later", SpriteInfo{5, 5}}});
    ASSERT_NE(catalog.find(ball), nullptr);
    EXPECT_EQ(catalog.find(ball)->height, 40) << "the replaced index, not the one it was first found in";
    EXPECT_NE(catalog.find(later), nullptr);
    EXPECT_EQ(catalog.spriteId("ball"), ball);

    // 2x3 pixels at four bytes each make the 24 bytes.
    const SpriteRef image = catalog.addImage(ImageData{2, 3, std::vector<uint8_t>(24)});
    ASSERT_NE(catalog.find(catalog.spriteId(image.name)), nullptr);
    EXPECT_EQ(catalog.find(catalog.spriteId(image.name))->width, 2);
}

}  // namespace
}  // namespace aj::test

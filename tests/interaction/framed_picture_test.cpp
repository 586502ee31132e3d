// A picture on a tile stays on its tile: it takes the tile's layer and order, whatever a game
// sets on the tile, and draws right after its own tile, so overlapping things never mix.
#include "interaction/framed_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_draw.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

class FramedPictureTest : public ::testing::Test {
protected:
    test::SceneHarness h;
    void SetUp() override { h.loadFixture("interaction/framed.json"); }
    SpriteRenderer& renderer(const std::string& path) { return *h.get(path).get<SpriteRenderer>(); }
    /// Sprite names in drawing order.
    std::vector<std::string> drawn() {
        DrawList list;
        buildFrame(h.world(), {1024, 768}, list);
        std::vector<std::string> names;
        for (const DrawCommand& c : list.commands) names.emplace_back(c.sprite);
        return names;
    }
};

TEST_F(FramedPictureTest, ThePictureTakesItsTilesLayerAndOrderInTheSameFrame) {
    h.frame();
    EXPECT_EQ(renderer("Apple/Picture").sortingLayer, "Foreground");
    EXPECT_EQ(renderer("Apple/Picture").sortingOrder, 600);
    for (int order : {999, 650, 201}) {
        renderer("Apple").sortingOrder = order;
        h.frame();
        EXPECT_EQ(renderer("Apple/Picture").sortingOrder, order);
    }
}

TEST_F(FramedPictureTest, EachPictureDrawsRightAfterItsOwnTile) {
    h.frame();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"item_tile", "item_apple", "item_tile", "item_ball"}));
    renderer("Apple").sortingOrder = 999;  // lifted: the apple and its tile over the ball
    h.frame();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"item_tile", "item_ball", "item_tile", "item_apple"}));
}

}  // namespace
}  // namespace aj

// The AboveUi sorting layer: what a finger carries out of a screen-space panel is drawn after the
// UI, never under it; inside a sorting group the group's own layer still decides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/ui/ui_draw.h"
#include "support/scene_harness.h"

namespace aj::test {
namespace {

TEST(AboveUiLayer, ItsSpritesComeAfterTheUiAndAGroupKeepsItsOwnPlace) {
    SceneHarness h;
    ASSERT_FALSE(h.world().loadFileNow(fixturesDir() / "render/above_ui.json", "above").has_value());
    DrawList list;
    buildFrame(h.world(), {2048, 1536}, list);
    std::vector<std::string> order;
    for (const DrawCommand& d : list.commands) order.emplace_back(d.sprite);
    EXPECT_EQ(order, (std::vector<std::string>{"inside", "sparkle", "panel", "carried"}));
    buildFrame(h.world(), {2048, 1536}, list);
    EXPECT_EQ(list.commands.size(), 4u) << "nothing held back twice";
}

}  // namespace
}  // namespace aj::test

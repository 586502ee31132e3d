/*
 * Checks the end-of-game panel: its content stays hidden until Load, then characters, picture and
 * burst animate into place even with the time scale at zero. Tests step frames around Load and
 * compare positions and scales with the scene's own targets and the controller's constants.
 */
#include "shell/presentation/game_complete_canvas_controller.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "shell/presentation/ui_elements_animation_positions.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

struct GameCompletePanelTest : ::testing::Test {
    test::SceneHarness h;
    GameCompleteCanvasController* panel = nullptr;
    std::vector<GameObject*> kids;

    void SetUp() override {
        h.loadFixture("interaction/end_panel.json");
        panel = h.get("GameCompleteCanvas").get<GameCompleteCanvasController>();
        ASSERT_NE(panel, nullptr);
        kids = {panel->char1, panel->char2, panel->char3, panel->char4};
        h.frame();
    }
    // The target comes from the character's own component, so the tests hold no coordinates of the
    // scene.
    static Vec3 finalOf(GameObject* kid) { return kid->get<UIElementsAnimationPositions>()->finalPosition->position(); }
};

TEST_F(GameCompletePanelTest, ContentIsHiddenUntilLoad) {
    EXPECT_FALSE(h.get("GameCompleteCanvas").child(0)->activeSelf());
    h.run(1);
    EXPECT_FALSE(h.get("GameCompleteCanvas").child(0)->activeSelf());
    panel->Load();
    EXPECT_TRUE(h.get("GameCompleteCanvas").child(0)->activeSelf());
}

TEST_F(GameCompletePanelTest, EverythingArrivesOnRealTimeWithTheSpringOvershoot) {
    h.world().time().timeScale = 0;  // a paused game still shows its panel
    for (GameObject* k : kids) EXPECT_GT(distance(k->position(), finalOf(k)), 100.0f) << k->name();
    // Read before Load, because the burst grows from this scale and the half-way check needs the
    // starting value.
    const float burstStart = panel->spinEffect->localScale().x;
    panel->Load();

    float largest = 0;
    for (int f = 0; f < 60; ++f) {
        h.frame();
        // The peak has to be kept frame by frame, since the final scale alone cannot show an
        // overshoot.
        largest = std::max(largest, panel->gameCompletedImage->localScale().x);
        // Frame index 29 is half a second in: all the characters must still be under way.
        if (f == 29) {
            for (GameObject* k : kids) EXPECT_GT(distance(k->position(), finalOf(k)), 1.0f) << k->name();
        }
    }
    for (GameObject* k : kids) EXPECT_EQ(k->position(), finalOf(k)) << k->name();
    const float s = GameCompleteCanvasController::kCompletedImageScale;
    EXPECT_EQ(panel->gameCompletedImage->localScale(), (Vec3{s, s, s}));
    EXPECT_GT(largest, s * 1.02f);  // sprang past its size on the way

    const float b = GameCompleteCanvasController::kSpinEffectScale;
    // One of two seconds has passed, so growth from 0.2 to 1, for example, would stand at 0.6. The
    // next second completes it.
    EXPECT_NEAR(panel->spinEffect->localScale().x, burstStart + (b - burstStart) / 2, 1e-3);  // linear, half way
    h.run(1);
    EXPECT_EQ(panel->spinEffect->localScale(), (Vec3{b, b, b}));
}

}  // namespace
}  // namespace aj

// The splash and the menu as shipped, with their push registration, more-games panel and
// grown-ups' question: the shell's tests play small stand-ins of them, so here the real files
// show they are wired as the stand-ins are.
#include <gtest/gtest.h>

#include "platform/storage/storage.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "shell/audio/music_manager.h"
#include "shell/audio/sound_manager.h"
#include "shell/flow/camera_movement_controller.h"
#include "shell/flow/level_manager.h"
#include "support/scene_harness.h"
#include "support/tap_ui.h"

namespace aj::test {
namespace {

TEST(ShippedMenu, TheSplashOpensItItsSwitchesTurnOffAndPlayOpensTheMap) {
    SceneHarness h;
    h.load("Splash");
    h.run(2.4);
    ASSERT_EQ(h.world().currentScene(), "Main");
    h.run(0.5);

    tapUi(h, "Canvas/MusicButton");
    const MusicManager& music = *h.world().find("Music")->get<MusicManager>();
    EXPECT_FALSE(music.isMusicActive);
    EXPECT_EQ(h.get("Canvas/MusicButton").get<Image>()->color, music.disabledColor);
    tapUi(h, "Canvas/SoundButton");
    const SoundManager& sound = *h.get("MainSceneManager").get<SoundManager>();
    EXPECT_FALSE(sound.isSoundActive);
    EXPECT_EQ(h.get("Canvas/SoundButton").get<Image>()->color, sound.disabledColor);
    Settings& settings = h.world().system<Storage>().settings();
    EXPECT_EQ(settings.getInt("Music", -9), 0);
    EXPECT_EQ(settings.getInt("Sound", -9), 0);

    tapUi(h, "Canvas/PlayButton");
    EXPECT_TRUE(h.get("Loading").activeSelf());
    h.run(2.1);
    EXPECT_EQ(h.world().currentScene(), "Level");
}

}  // namespace
}  // namespace aj::test

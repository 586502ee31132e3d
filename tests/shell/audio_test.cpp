// Music and sound switches, the one effect source per scene, and the announcer's microphone.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/audio/audio_source.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/storage.h"
#include "platform/ui/image.h"
#include "shell/flow/journey.h"
#include "shell/audio/mic_controller.h"
#include "shell/audio/music_manager.h"
#include "shell/audio/sound_manager.h"
#include "shell_support.h"

namespace aj::test {
namespace {

class Audio : public ::testing::Test {
protected:
    void SetUp() override { AJ_REQUIRE_SHELL_CLIPS(); }
    /// Starts the app with these stored settings and opens the menu.
    void openMenu(std::optional<int> music = std::nullopt, std::optional<int> sound = std::nullopt) {
        {
            // The block closes this Settings before the app starts. A value not given leaves its
            // key out of the file, which is how the tests reach the defaults.
            Settings s(dir.path() / "settings.txt");
            if (music) s.setInt("Music", *music);
            if (sound) s.setInt("Sound", *sound);
        }
        h = std::make_unique<SceneHarness>(HarnessDef{.dataDir = dir.path()});
        // The recorder goes in before the scene loads, so the music and greeting that start with
        // the menu are in its list.
        audio = &recordAudio(h->world());
        h->load("Main");
        h->frame();
    }
    MusicManager& music() { return *h->world().find("Music")->get<MusicManager>(); }
    SoundManager& sound() { return *h->get("MainSceneManager").get<SoundManager>(); }
    Color tintOf(const char* button) { return h->get(std::string("Canvas/") + button).get<Image>()->color; }
    // Counts starts over the whole recording, not what is playing now, so a restart of the track
    // shows as one more.
    int musicStarts() {
        int n = 0;
        for (const auto& p : audio->plays) n += p.clip == "music_main";
        return n;
    }

    // Declared before h and so destroyed after it: the folder outlives the app that keeps its
    // settings there.
    TempDir dir;
    std::unique_ptr<SceneHarness> h;
    // Set by openMenu for the world it has just built. A test that builds h by itself has to set
    // this again before reading it.
    RecordingAudio* audio = nullptr;
};

TEST_F(Audio, OnlyAStoredOneSwitchesOn) {
    struct Case {
        std::optional<int> stored;
        bool on;
    };
    // Only a missing key or exactly 1 means on; 2 and -1 count as off, so a test for non-zero
    // would fail here.
    for (const Case c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : std::string("none"));
        openMenu(c.stored, c.stored);
        EXPECT_EQ(music().isMusicActive, c.on);
        EXPECT_EQ(sound().isSoundActive, c.on);
        EXPECT_EQ(musicStarts(), c.on ? 1 : 0);
        EXPECT_EQ(audio->anyPlaying("menu_hello"), c.on) << "the menu greets with clip 0";
        EXPECT_EQ(tintOf("MusicButton"), c.on ? kWhite : music().disabledColor);
        EXPECT_EQ(tintOf("SoundButton"), c.on ? kWhite : sound().disabledColor);
        // The app goes first, then its file, so the next case begins with nothing stored.
        h.reset();
        std::filesystem::remove(dir.path() / "settings.txt");
    }
}

TEST_F(Audio, AnOffSwitchShowsItsCrossedOutDrawingAndOnGivesItsOwnBack) {
    const auto spriteOf = [&](const char* button) {
        return h->get(std::string("Canvas/") + button).get<Image>()->sprite.name;
    };
    openMenu(0, 0);
    EXPECT_EQ(spriteOf("MusicButton"), "btn_music_off");
    EXPECT_EQ(spriteOf("SoundButton"), "btn_sound_off");
    // Starting from off, two flips go on and off again, which would give btn_music_off_off if the
    // suffix were simply added each time. The single flip after the loop then turns both on.
    for (int flip = 0; flip < 2; ++flip) {
        h->world().send(&h->get("MainSceneManager"), "ChangeMusic");
        h->world().send(&h->get("MainSceneManager"), "ChangeSound");
    }
    EXPECT_EQ(spriteOf("MusicButton"), "btn_music_off") << "no suffix piles up";
    h->world().send(&h->get("MainSceneManager"), "ChangeMusic");
    h->world().send(&h->get("MainSceneManager"), "ChangeSound");
    EXPECT_EQ(spriteOf("MusicButton"), "btn_music");
    EXPECT_EQ(spriteOf("SoundButton"), "btn_sound");

    // A picture without a drawn off variant keeps its sprite and is only tinted.
    Image& music = *h->get("Canvas/MusicButton").get<Image>();
    // The switch is on at this point, so the next call turns it off and looks for an off drawing
    // of btn_play.
    music.sprite.name = "btn_play";
    h->world().send(&h->get("MainSceneManager"), "ChangeMusic");
    EXPECT_EQ(music.sprite.name, "btn_play");
    // The local image hides the fixture's music(), hence this->.
    EXPECT_EQ(music.color, this->music().disabledColor);
}

TEST_F(Audio, TheMusicSwitchIsStoredAndRestartsTheTrack) {
    openMenu();
    h->run(3);
    ASSERT_EQ(musicStarts(), 1);
    h->world().send(&h->get("MainSceneManager"), "ChangeMusic");
    EXPECT_FALSE(audio->anyPlaying("music_main")) << "off stops it at once";
    // The fallback -9 is a value the switch does not store, so a key that was never written cannot
    // pass for 0 or 1.
    EXPECT_EQ(h->world().system<Storage>().settings().getInt("Music", -9), 0);
    EXPECT_EQ(tintOf("MusicButton"), music().disabledColor);
    h->run(1);
    h->world().send(&h->get("MainSceneManager"), "ChangeMusic");
    EXPECT_EQ(musicStarts(), 2) << "on starts track 0 again from its beginning";
    EXPECT_EQ(audio->plays.back().clip, "music_main");
    EXPECT_EQ(h->world().system<Storage>().settings().getInt("Music", -9), 1);
    EXPECT_EQ(tintOf("MusicButton"), kWhite);

    // A restart of the app reads the switch back.
    h->world().send(&h->get("MainSceneManager"), "ChangeMusic");
    // The old app has to be gone before the new one reads the file; assigning over h alone would
    // build the second while the first still lived.
    h.reset();
    h = std::make_unique<SceneHarness>(HarnessDef{.dataDir = dir.path()});
    h->load("Main");
    EXPECT_FALSE(music().isMusicActive);
}

TEST_F(Audio, TheSoundSwitchLetsTheCurrentEffectFinishAndPlaysNothingUntilAsked) {
    openMenu();
    sound().PlaySound(0);
    sound().ChangeSound();
    EXPECT_TRUE(audio->anyPlaying("menu_hello")) << "switching off does not cut the clip";
    EXPECT_EQ(h->world().system<Storage>().settings().getInt("Sound", -9), 0);
    // The size of the recording is the measure: an ignored call and switching back on must both
    // leave it unchanged.
    const size_t before = audio->plays.size();
    sound().PlaySound(1);
    EXPECT_EQ(audio->plays.size(), before) << "ignored while off";
    sound().ChangeSound();
    EXPECT_EQ(audio->plays.size(), before) << "switching on plays nothing by itself";
    EXPECT_EQ(tintOf("SoundButton"), kWhite);
    sound().PlaySound(1);
    EXPECT_EQ(audio->plays.back().clip, "fx_tap");
}

TEST_F(Audio, ANewEffectCutsOffTheOneBefore) {
    openMenu();
    sound().PlaySound(0);
    sound().PlaySound(2);
    h->frame();
    EXPECT_FALSE(audio->anyPlaying("menu_hello"));
    EXPECT_TRUE(audio->anyPlaying("fx_pop"));
    // The index is checked against the clip list before the source is touched, so the effect
    // already playing goes on.
    sound().PlaySound(7);  // outside the list: nothing
    EXPECT_TRUE(audio->anyPlaying("fx_pop"));
    sound().StopMainSfx();
    EXPECT_FALSE(audio->anyPlaying("fx_pop"));
    EXPECT_TRUE(sound().main->clip.empty());
}

TEST_F(Audio, TheSwitchesAreWrittenByReplacingTheSettingsFile) {
    openMenu(1, 1);
    const auto file = dir.path() / "settings.txt";
    // openMenu has stored both keys, so there is a file to look at. The old file still exists
    // while its replacement is written, so the two cannot share an inode number; writing in place
    // would keep the number.
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    sound().ChangeSound();
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino) << "a new file renamed over the old one, never rewritten in place";
}

TEST_F(Audio, TheMusicPlaysOnAcrossScenes) {
    openMenu();
    for (const char* scene : {"Level", "Check in", "Level", "Main"}) {
        h->load(scene);
        // Half a second is run in each scene, so music cut off by the load or soon after it would
        // be noticed.
        h->run(0.5);
        EXPECT_TRUE(audio->anyPlaying("music_main")) << scene;
    }
    EXPECT_EQ(musicStarts(), 1) << "a menu that opens again does not restart the track";
}

TEST_F(Audio, TheMenuRebindsTheMusicSwitchItShows) {
    openMenu(0);
    // Leaving the menu destroys its button while the music manager lives on. Opening the menu
    // again must point musicButton at the new image, or the switch would tint one that is gone.
    h->load("Level");
    h->load("Main");
    h->frame();
    EXPECT_EQ(music().musicButton, h->get("Canvas/MusicButton").get<Image>());
    EXPECT_EQ(tintOf("MusicButton"), music().disabledColor) << "a new menu shows the switch as it stands";
    EXPECT_EQ(musicStarts(), 0);
}

// --- microphone

class Microphone : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the load, so the flag already holds when the level's objects start.
        journeyOf(h.world()).showmic = true;
        h.load("Level");
        h.frame();
        mic = h.world().find("Mic")->get<MicController>();
    }
    float micY() { return mic->gameObject().position().y; }
    SceneHarness h;
    MicController* mic = nullptr;
};

TEST_F(Microphone, RisesSpeaksAndComesDownWhenItsTimeIsUp) {
    const float up = mic->upPos->position().y, down = mic->downPos->position().y;
    ASSERT_NEAR(micY(), down, 1e-4f);
    mic->ActivateMic(3);
    EXPECT_TRUE(mic->agiz->enabled());
    // The times add up from the call: 2.05 s is just past the rise, 2.95 s and 3.05 s lie on
    // either side of the given 3 s, and 4.10 s is just past the one second it takes to come down.
    h.run(2.05);
    EXPECT_NEAR(micY(), up, 0.01f) << "up in 2 s";
    h.run(0.9);
    EXPECT_TRUE(mic->agiz->enabled());
    h.run(0.1);
    EXPECT_FALSE(mic->agiz->enabled()) << "the mouth stops at the given length";
    EXPECT_EQ(mic->agiz->gameObject().get<SpriteRenderer>()->sprite.name, "announcer_mouth_closed");
    h.run(1.05);
    EXPECT_NEAR(micY(), down, 0.01f) << "down in 1 s";
}

TEST_F(Microphone, EachCallLowersItAtItsOwnTime) {
    // The first call is due at 1.0 s and checked at 1.1 s. The second, made at 0.5 s for 2.5 s, is
    // due at 3.0 s and checked at 2.9 s and 3.1 s.
    mic->ActivateMic(1);
    h.run(0.5);
    mic->ActivateMic(2.5f);
    h.run(0.6);
    EXPECT_FALSE(mic->agiz->enabled()) << "the first call's time is up, though the second runs on";
    // Switched on again by hand so that the second stop can be seen; otherwise the last check
    // would pass on the first call's stop alone.
    mic->agiz->setEnabled(true);
    h.run(1.8);
    EXPECT_TRUE(mic->agiz->enabled());
    h.run(0.2);
    EXPECT_FALSE(mic->agiz->enabled()) << "the second call lowers it once more, at its own time";
}

TEST_F(Microphone, TheLevelIntroHoldsItUpForTheClipLessOneSecond) {
    AJ_REQUIRE_SHELL_CLIPS();
    // A world of its own, in which showmic is not set by the fixture.
    SceneHarness first;
    first.load("Level");
    first.frame();
    auto* m = first.world().find("Mic")->get<MicController>();
    const float clip = clipLength(first.world(), AudioClipRef{"level_intro"});
    first.run(1.05);
    EXPECT_TRUE(m->agiz->enabled());
    // This brings the time to the clip length less 0.05 s, and the last run to 0.1 s past it. That
    // fits a mouth that starts about one second in and runs for the clip less one second.
    first.run(clip - 1 - 0.1);
    EXPECT_TRUE(m->agiz->enabled());
    first.run(0.15);
    EXPECT_FALSE(m->agiz->enabled());
}

}  // namespace
}  // namespace aj::test

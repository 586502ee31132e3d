/*
 * Plays generated clips through audio sources in a scene harness and checks when they start, end,
 * restart and replace one another. Time moves only as the tests step frames at 60 per second, so
 * the expected end of a clip is worked out from its measured length. Play and stop show their
 * effect at once, while the natural end of a clip is seen after stepping past it. The tests skip
 * themselves when the build has not generated the clips they name.
 */
#include <cmath>

#include "audio_test_util.h"
#include "platform/audio/audio_system.h"

namespace aj::test {

namespace {
// Whole frames that fit in the clip: 0.51 s is 30.6 frames, so 30.
int framesOf(float seconds) { return static_cast<int>(std::floor(seconds * 60)); }
}  // namespace

TEST(AudioSource, SilentPlaysForExactlyTheClipsLength) {
    AJ_REQUIRE_CLIPS("fx_tap", "fx_fanfare", "praise_great", "menu_hello");
    for (const char* clip : {"fx_tap", "fx_fanfare", "praise_great", "menu_hello"}) {
        SCOPED_TRACE(clip);
        SceneHarness h;
        auto& s = addSource(h.world(), clip);
        const float length = clipLength(h.world(), s.clip);
        ASSERT_GT(length, 0.05f);
        EXPECT_FALSE(s.isPlaying());
        s.play();
        // For a clip of 0.51 s this runs 29 frames, still inside it. Two more make 31 frames, or
        // about 0.517 s, just past the end. The position must then read 0 again.
        h.frames(framesOf(length) - 1);  // a frame before the end
        EXPECT_TRUE(s.isPlaying());
        EXPECT_NEAR(s.playbackTime(), (framesOf(length) - 1) / 60.0f, 1e-3f);
        h.frames(2);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_EQ(s.playbackTime(), 0);
    }
}

TEST(AudioSource, PlayAgainRestartsAndANewClipCutsTheOldOneOff) {
    AJ_REQUIRE_CLIPS("menu_hello", "fx_pop");
    SceneHarness h;
    auto& s = addSource(h.world(), "menu_hello");
    const float speech = clipLength(h.world(), s.clip);
    ASSERT_GT(speech, 1.5f);

    s.play();
    h.run(1.0);
    s.play();
    EXPECT_NEAR(s.playbackTime(), 0, 1e-6f);
    // Counted from the first start this is 60 frames more, so a play that did not restart the clip
    // would have ended by now.
    h.frames(framesOf(speech) - 1);  // past the first start's end, not the second's
    EXPECT_TRUE(s.isPlaying());

    s.play();
    h.run(0.5);
    s.clip = AudioClipRef{"fx_pop"};
    s.play();
    // Waits for the length of the new clip plus two frames. If the old speech kept playing under
    // it, the source could still report playing here.
    h.frames(framesOf(clipLength(h.world(), s.clip)) + 2);
    EXPECT_FALSE(s.isPlaying()) << "the speech should have been cut off by the new clip";
}

TEST(AudioSource, SourcesPlayIndependentlyAndStopEndsOnlyTheirOwn) {
    AJ_REQUIRE_CLIPS("menu_hello", "praise_great");
    SceneHarness h;
    auto& a = addSource(h.world(), "menu_hello");
    auto& b = addSource(h.world(), "praise_great");
    a.play();
    b.play();
    h.frame();
    EXPECT_TRUE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    a.stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
}

TEST(AudioSource, LoopingSourcePlaysUntilStopped) {
    AJ_REQUIRE_CLIPS("fx_pop");
    SceneHarness h;
    auto& s = addSource(h.world(), "fx_pop");
    s.loop = true;
    s.play();
    // The clip is an ordinary effect, so the loop flag is what should keep it going for these two
    // seconds.
    h.run(2.0);
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSource, MusicLoopsOnItsOwnAndANewMusicReplacesIt) {
    AJ_REQUIRE_CLIPS("music_main", "fx_chime", "praise_great");
    SceneHarness h;
    auto& music = addSource(h.world(), "music_main", true);
    auto& effect = addSource(h.world(), "fx_chime");
    auto& speech = addSource(h.world(), "praise_great");
    const float length = clipLength(h.world(), music.clip);
    ASSERT_GT(length, 1.0f);

    music.play();
    effect.play();
    speech.play();
    h.frame();
    EXPECT_TRUE(music.isPlaying() && effect.isPlaying() && speech.isPlaying());
    h.run(length + 1.0);
    EXPECT_TRUE(music.isPlaying()) << "music loops without loop set";
    // The position of looping music keeps growing past the clip's length instead of wrapping to 0.
    EXPECT_GT(music.playbackTime(), length);

    // The third argument marks the source as music. Starting it ends the earlier music, as one
    // music plays at a time, whereas effects and speech ran alongside it above.
    auto& next = addSource(h.world(), "fx_chime", true);
    next.play();
    EXPECT_TRUE(next.isPlaying());
    EXPECT_FALSE(music.isPlaying());
    h.run(1.0);
    EXPECT_TRUE(next.isPlaying()) << "a short clip as music loops too";
}

TEST(AudioSource, PlayOnAwakeStartsAndDestroyStops) {
    AJ_REQUIRE_CLIPS("menu_hello");
    SceneHarness h;
    GameObject& o = h.world().create("Greeter");
    // The fields are set before the component is added because adding it is what triggers
    // playOnAwake. The source is already playing without a frame having run.
    auto proto = std::make_unique<AudioSource>();
    proto->clip = AudioClipRef{"menu_hello"};
    proto->playOnAwake = true;
    auto& s = static_cast<AudioSource&>(o.addComponent(std::move(proto)));
    EXPECT_TRUE(s.isPlaying());
    // The backend knows the voice by the source's uid, which must be copied now because the source
    // is gone after the destroy.
    const uint64_t voice = s.uid();
    h.world().destroy(o);
    h.frame();
    auto* audio = h.world().findSystem<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->backend().isPlaying(voice));
}

}  // namespace aj::test

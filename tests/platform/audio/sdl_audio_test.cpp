// The real back end on SDL's dummy driver: it mixes in real time without a sound card, and a
// developer's speakers stay quiet.
#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio_test_util.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_system.h"

namespace aj::test {

namespace {
// Sets an environment variable for one scope and puts the earlier state back in the destructor, so
// a changed driver choice does not leak into later tests. The old value is copied into old_, since
// the text getenv points at may not survive the setenv that follows.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~EnvVar() { old_.empty() ? ::unsetenv(name_) : ::setenv(name_, old_.c_str(), 1); }

private:
    // Kept as a bare pointer and read again in the destructor, so the name must outlive the
    // object; the string literals used here do.
    const char* name_;
    std::string old_;
};

class SdlAudio : public ::testing::Test {
protected:
    // As a fixture member it is set before the test body runs and restored after the body's
    // locals, the harness among them, are gone.
    EnvVar driver_{"SDL_AUDIODRIVER", "dummy"};
};
}  // namespace

TEST_F(SdlAudio, OneChannelPerSourceAndMusicOnItsOwnStream) {
    AJ_REQUIRE_CLIPS("menu_hello", "praise_great", "music_main", "fx_chime");
    SceneHarness h;
    if (!openAudioDevice(h.world())) GTEST_SKIP() << "SDL has no dummy audio driver";
    ASSERT_TRUE(h.world().system<AudioSystem>().backend().audible());

    auto& a = addSource(h.world(), "menu_hello");
    auto& b = addSource(h.world(), "praise_great");
    a.play();
    a.play();
    EXPECT_TRUE(a.isPlaying());
    // Channel -1 makes SDL_mixer count the playing channels over the whole device.
    EXPECT_EQ(Mix_Playing(-1), 1) << "a second play must cut the first off, not layer it";
    b.play();
    EXPECT_EQ(Mix_Playing(-1), 2);

    auto& music = addSource(h.world(), "music_main", true);
    auto& next = addSource(h.world(), "fx_chime", true);
    music.play();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 2) << "music takes no effect channel";
    next.play();
    EXPECT_TRUE(next.isPlaying());
    // SDL_mixer has one music stream, so starting the second track has to end the first.
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    a.stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 1);
    h.world().destroy(b.gameObject());
    h.world().destroy(next.gameObject());
    h.frame();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SdlAudio, ManySourcesAtOnceAllPlay) {
    AJ_REQUIRE_CLIPS("fx_chime");
    SceneHarness h;
    if (!openAudioDevice(h.world())) GTEST_SKIP() << "SDL has no dummy audio driver";
    std::vector<AudioSource*> sources;
    // Forty is well past the eight channels SDL_mixer starts with, so the back end has to provide
    // more.
    for (int i = 0; i < 40; ++i) sources.push_back(&addSource(h.world(), "fx_chime"));
    for (auto* s : sources) s->play();
    for (auto* s : sources) EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 40);
}

TEST_F(SdlAudio, ClipEndsInRealTime) {
    AJ_REQUIRE_CLIPS("fx_tap");
    SceneHarness h;
    if (!openAudioDevice(h.world())) GTEST_SKIP() << "SDL has no dummy audio driver";
    auto& s = addSource(h.world(), "fx_tap");
    s.play();
    EXPECT_TRUE(s.isPlaying());
    // The deadline bounds the wait: a clip that never ends fails the check below instead of
    // hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (s.isPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(s.isPlaying()) << "a 0.1 s clip still playing after 5 s";
}

TEST_F(SdlAudio, NoDeviceLogsOnceAndStaysSilentButTimed) {
    AJ_REQUIRE_CLIPS("fx_pop");
    SceneHarness h;
    {
        // Nested inside the fixture's variable: it saves "dummy" and restores it when the block
        // closes, so the open call has to sit inside the block.
        EnvVar driver("SDL_AUDIODRIVER", "no_such_driver");
        EXPECT_FALSE(openAudioDevice(h.world()));
    }
    EXPECT_EQ(logLinesWith("audio:"), 1);
    EXPECT_FALSE(h.world().system<AudioSystem>().backend().audible());
    auto& s = addSource(h.world(), "fx_pop");
    s.play();
    h.frame();
    EXPECT_TRUE(s.isPlaying());
    // With no device to end the clip, half a second of world time must be enough to finish it.
    h.run(0.5);
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace aj::test

// The grown-ups' corner of the menu: behind its adult question, out of a child's way, and what
// its settings and its "start again" leave on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/box_collider.h"
#include "platform/storage/settings.h"
#include "platform/storage/storage.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/audio/volume_steps.h"
#include "shell/corner/adult_gate.h"
#include "shell/corner/grown_ups_corner.h"
#include "shell/corner/kept_journey.h"
#include "shell/flow/journey.h"
#include "shell/flow/level_checker.h"
#include "shell/flow/locked.h"
#include "shell/settings/short_rounds.h"
#include "shell/settings/tap_to_carry_mode.h"
#include "shell/shell_support.h"

namespace aj::test {
namespace {

using Stored = std::map<std::string, int>;

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

int logLines(std::string_view fragment) {
    return static_cast<int>(std::count_if(log().lines().begin(), log().lines().end(),
                                          [&](const std::string& line) { return line.find(fragment) != line.npos; }));
}

bool inside(const Rect& r, Vec2 screen) {
    return r.x >= 0 && r.y >= 0 && r.x + r.w <= screen.x && r.y + r.h <= screen.y;
}

class Corner : public ::testing::Test {
protected:
    void SetUp() override { AJ_REQUIRE_SHELL_CLIPS(); }
    /// Starts the app over the data folder with these settings stored, and opens the menu.
    void openMenu(const Stored& stored = {}, uint64_t seed = 7) {
        {
            Settings s(dir.path() / "settings.txt");
            for (const auto& [key, value] : stored) s.setInt(key, value);
        }
        h.reset();  // one world at a time, as one run of the app
        h = std::make_unique<SceneHarness>(HarnessDef{.seed = seed, .dataDir = dir.path()});
        audio = &recordAudio(h->world());
        h->load("Main");
        h->frame();
    }
    AdultGate& question() { return *h->get("Canvas/CornerQuestion").get<AdultGate>(); }
    GameObject& key(int digit) { return h->get("Canvas/CornerQuestion/Panel/Frame/Key" + std::to_string(digit)); }
    /// Types `answer`'s two digits on the keypad.
    void type(int answer) {
        tapUi(*h, key(answer / 10));
        tapUi(*h, key(answer % 10));
    }
    GameObject& corner() { return h->get("Canvas/Corner"); }
    GrownUpsCorner& settingsOf() { return *corner().get<GrownUpsCorner>(); }
    void tap(const std::string& control) { tapUi(*h, h->get(control)); }
    /// As a grown-up: the entry, then the right answer to each sum.
    void openCorner() {
        tap("Canvas/CornerButton");
        h->run(1.1);
        for (int i = 0; i < AdultGate::kSumsToPass; ++i) type(question().a() + question().b());
        ASSERT_TRUE(corner().activeSelf());
    }
    /// A new world over the same folder, as the next start of the app.
    void restart() {
        h.reset();
        openMenu();
    }
    Settings& settings() { return h->world().system<Storage>().settings(); }
    std::vector<int> litSteps(const std::vector<Held<Image>>& steps) {
        std::vector<int> lit;
        for (Image* s : steps) lit.push_back(!s->sprite.name.ends_with("_off"));
        return lit;
    }

    TempDir dir;
    std::unique_ptr<SceneHarness> h;
    RecordingAudio* audio = nullptr;
};

TEST_F(Corner, TheEntryIsSmallAndClearOfThePlayControlAndTheSwitchesAtEveryShape) {
    openMenu();
    for (const Vec2 screen : {Vec2{2048, 1536}, Vec2{2731, 1536}, Vec2{3328, 1536}}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        const Rect entry = screenRectOf(h->get("Canvas/CornerButton"), screen);
        EXPECT_TRUE(inside(entry, screen));
        EXPECT_LT(entry.w * entry.h, 0.01f * screen.x * screen.y) << "a small target a random tap rarely finds";
        for (const char* other : {"PlayButton", "MusicButton", "SoundButton", "MoreButton", "Title"})
            EXPECT_FALSE(overlap(entry, screenRectOf(h->get(std::string("Canvas/") + other), screen))) << other;

        // Inside, every control takes a grown-up's thumb and is on screen.
        for (const char* control : {"Close", "Tap/Switch", "ShortRounds/Switch", "MusicRow/Step1", "MusicRow/Step5",
                                    "SoundsRow/Step1", "SoundsRow/Step5", "StartAgain", "BringBack", "MoreGames",
                                    "Confirmation/Card/Yes", "Confirmation/Card/No"}) {
            const Rect r = screenRectOf(h->get(std::string("Canvas/Corner/") + control), screen);
            EXPECT_TRUE(inside(r, screen)) << control;
            EXPECT_GE(std::min(r.w, r.h), 0.085f * screen.y) << control;
        }
        // The unwritable-folder notice covers neither the card nor the session save and its answer.
        const Rect notice = screenRectOf(h->get("Canvas/Corner/DataFolder/Notice"), screen);
        EXPECT_TRUE(inside(notice, screen));
        for (const char* other : {"Frame", "Close", "SaveSession", "SaveReport"})
            EXPECT_FALSE(overlap(notice, screenRectOf(h->get(std::string("Canvas/Corner/") + other), screen))) << other;
    }
}

TEST_F(Corner, RandomTappingAnywhereOpensItAtMostOnceInAThousandOpenings) {
    // A child who found the entry taps the whole screen at random. An opening ends when the
    // question closes (a wrong answer, the close control) or the corner opens; then the lock is
    // lifted by hand and the question opened again, standing still at once.
    constexpr int kOpenings = 10000;
    openMenu();
    settings() = Settings();  // in memory: thousands of locks need not each reach the disk
    std::mt19937 finger(20270103);
    std::uniform_real_distribution<float> x(0, 2048), y(0, 1536);
    GameObject& panel = h->get("Canvas/CornerQuestion/Panel");
    GameObject& frame = h->get("Canvas/CornerQuestion/Panel/Frame");
    Pointer& p = h->world().pointer();
    int opened = 0, locks = 0;
    for (int opening = 0; opening < kOpenings; ++opening) {
        question().openPanel();
        ASSERT_TRUE(panel.activeSelf());
        stopTweens(frame);
        frame.setPosition(h->get("Canvas/CornerQuestion/Panel/Up").position());
        while (panel.activeSelf() && !isTweening(frame) && !corner().activeSelf()) {
            const Vec2 at{x(finger), y(finger)};
            p.press(at);
            h->frame();
            p.release(at);
            h->frame();
        }
        if (corner().activeSelf()) {
            ++opened;
            settingsOf().Close();
        }
        if (question().locked()) {
            ++locks;
            if (locks == 1) {
                EXPECT_TRUE(h->get("Canvas/Question").get<AdultGate>()->locked()) << "one lock for both";
            }
        }
        stopTweens(frame);
        question().finishPanel();
        settings().setText(AdultGate::kLockedUntilKey, "");
        EXPECT_FALSE(h->get("Canvas/MoreGamesPanel").activeSelf()) << "the menu's other question is not touched";
    }
    RecordProperty("opened", opened);
    std::cout << "random tapping: " << opened << " of " << kOpenings << " openings passed, " << locks
              << " ended in a lock\n";
    // About 1 in 10 000 per opening when every tap finds a key; fewer here, as the close
    // control ends some openings.
    EXPECT_LE(opened, 10);
    EXPECT_GT(locks, kOpenings / 2) << "most openings end in a wrong answer, not the close control";
}

TEST_F(Corner, TheQuestionIsTwoTwoDigitSumsTypedOnTheKeypadAndShowsWhatIsTyped) {
    openMenu();
    tap("Canvas/CornerButton");
    h->run(1.1);
    Text& sum = *h->get("Canvas/CornerQuestion/Panel/Frame/Sum").get<Text>();
    for (int i = 0; i < AdultGate::kSumsToPass; ++i) {
        const int a = question().a(), b = question().b(), answer = a + b;
        EXPECT_GE(std::min(a, b), 10);
        EXPECT_LE(answer, 99);
        EXPECT_NE(answer / 10, answer % 10) << "a hammered key never answers";
        EXPECT_EQ(sum.text, std::to_string(a) + " + " + std::to_string(b) + " = ??");
        tapUi(*h, key(answer / 10));
        EXPECT_EQ(sum.text, std::to_string(a) + " + " + std::to_string(b) + " = " + std::to_string(answer / 10) + "?");
        EXPECT_FALSE(corner().activeSelf());
        tapUi(*h, key(answer % 10));
    }
    EXPECT_TRUE(corner().activeSelf());
    EXPECT_FALSE(h->get("Canvas/CornerQuestion/Panel").activeSelf());
}

TEST_F(Corner, AWrongAnswerLocksEveryQuestionEvenAcrossARestartAndEachFurtherOneDoublesTheLock) {
    openMenu();
    // The wrong answer's moment in this run: the lock counts from it on the wall clock, which a
    // test's runs do not move, so after a restart the new run waits that long as well.
    double wrongAt = 0;
    auto answerWrong = [&] {
        tap("Canvas/CornerButton");
        h->run(1.1);
        ASSERT_TRUE(h->get("Canvas/CornerQuestion/Panel").activeSelf());
        const int right = question().a() + question().b();
        tapUi(*h, key(right / 10));
        wrongAt = h->world().time().unscaledTime;
        tapUi(*h, key((right % 10 + 1) % 10));
        EXPECT_TRUE(question().locked());
        h->run(1);
        EXPECT_FALSE(h->get("Canvas/CornerQuestion/Panel").activeSelf());
    };
    for (const double lock : {AdultGate::kLockSeconds, 2 * AdultGate::kLockSeconds}) {
        SCOPED_TRACE("lock of " + std::to_string(int(lock)) + " s");
        answerWrong();
        restart();
        h->get("Canvas/Question").get<AdultGate>()->openPanel();
        EXPECT_FALSE(h->get("Canvas/Question/Panel").activeSelf()) << "the other question is locked too";
        h->run(wrongAt + lock - 3);
        tap("Canvas/CornerButton");
        h->frame();
        EXPECT_FALSE(h->get("Canvas/CornerQuestion/Panel").activeSelf()) << "still locked after the restart";
        h->run(5);
        EXPECT_FALSE(question().locked());
    }
    // A pass starts the next lock at 30 s again.
    openCorner();
    settingsOf().Close();
    answerWrong();
    h->run(AdultGate::kLockSeconds - 3);
    EXPECT_TRUE(question().locked());
    h->run(4);
    EXPECT_FALSE(question().locked());

    // A lock stored further ahead than the longest (the clock was set back) counts as the longest.
    settings().setText(AdultGate::kLockedUntilKey, "99999999999");
    EXPECT_TRUE(question().locked());
    h->run(AdultGate::kLongestLockSeconds - 2);
    EXPECT_TRUE(question().locked());
    h->run(3);
    EXPECT_FALSE(question().locked());
}

TEST_F(Corner, StartingAgainAsksOnceMoreThenLeavesOnlyStationZeroAndKeepsEverySetting) {
    writeBytes(prefsFile(dir.path()), encodeData(unlockedThrough(6)));
    const Stored kept = {{"Music", 0},         {"Sound", 1},        {kMusicVolumeKey, 2},
                         {kSoundVolumeKey, 4}, {kTapToCarryKey, 1}, {kShortRounds.key, 1}};
    openMenu(kept);
    // This run played games already, and the last one's finish is still to be taken in by the map.
    h->get("Checker").get<LevelChecker>()->played.fill(true);
    Journey& journey = journeyOf(h->world());
    journey.levelComp = true;
    journey.gameIndex = 3;
    journey.xPos = 30;
    openCorner();
    const auto before = readBytes(prefsFile(dir.path()));

    // Neither the button alone nor the cross changes anything; a stray call is ignored.
    tap("Canvas/Corner/StartAgain");
    EXPECT_TRUE(h->get("Canvas/Corner/Confirmation").activeSelf());
    tap("Canvas/Corner/Confirmation/Card/No");
    EXPECT_FALSE(h->get("Canvas/Corner/Confirmation").activeSelf());
    settingsOf().StartAgain();
    EXPECT_EQ(readBytes(prefsFile(dir.path())), before);

    tap("Canvas/Corner/StartAgain");
    tap("Canvas/Corner/Confirmation/Card/Yes");
    EXPECT_FALSE(h->get("Canvas/Corner/Confirmation").activeSelf());
    EXPECT_TRUE(corner().activeSelf()) << "the grown-up stays in the corner";
    const auto after = readBytes(prefsFile(dir.path()));
    ASSERT_EQ(after.size(), kDataFileSize);
    EXPECT_EQ(after, encodeData(Data::firstStart())) << "replaced, not merged with the old unlocks";
    for (const auto& [key, value] : kept) EXPECT_EQ(settings().getInt(key, -9), value) << key;

    // The map now opens at its start with only station 0 to play, this run's games forgotten.
    h->load("Level");
    h->frame();
    EXPECT_NEAR(h->get("Main Camera").position().x, 0, 0.01f);
    for (int i = 0; i < kGameCount; ++i) {
        SCOPED_TRACE("station " + std::to_string(i));
        GameObject& station = h->get("Map/Stations/" + std::to_string(i));
        EXPECT_EQ(station.get<Locked>()->locked, i != 0);
        EXPECT_TRUE(station.get<BoxCollider2D>()->enabled()) << "open to play, or there to jolt";
    }
    h.reset();  // leaving saves the map's record, which must not bring the old unlocks back
    EXPECT_EQ(readBytes(prefsFile(dir.path())), encodeData(Data::firstStart()));
}

TEST_F(Corner, StartingAgainCanBeUndoneUntilTheNewJourneyFinishesItsFirstStation) {
    writeBytes(prefsFile(dir.path()), encodeData(unlockedThrough(4)));
    openMenu();
    journeyOf(h->world()).levelComp = true;  // station 4 just finished; the map has not taken it in
    journeyOf(h->world()).gameIndex = 4;
    openCorner();
    auto offered = [&] {
        const bool startAgain = h->get("Canvas/Corner/StartAgain").activeSelf();
        const bool bringBack = h->get("Canvas/Corner/BringBack").activeSelf();
        EXPECT_NE(startAgain, bringBack) << "one stands in the other's place";
        return bringBack;
    };
    EXPECT_FALSE(offered()) << "nothing to bring back yet";
    auto startOver = [&] {
        tap("Canvas/Corner/StartAgain");
        tap("Canvas/Corner/Confirmation/Card/Yes");
        EXPECT_EQ(readBytes(prefsFile(dir.path())), encodeData(Data::firstStart()));
        EXPECT_TRUE(offered());
    };
    startOver();

    // Still offered after a restart; taken, it brings back the journey with its last finish.
    restart();
    openCorner();
    ASSERT_TRUE(offered());
    tap("Canvas/Corner/BringBack");
    EXPECT_EQ(readBytes(prefsFile(dir.path())), encodeData(unlockedThrough(5)));
    EXPECT_FALSE(offered());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / kKeptJourneyFile));

    // Once the new journey finishes its first station the offer ends, and the kept file goes.
    restart();
    openCorner();
    startOver();
    journeyOf(h->world()).levelComp = true;
    journeyOf(h->world()).gameIndex = 0;
    h->load("Level");
    h->frame();
    restart();
    openCorner();
    EXPECT_FALSE(offered());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / kKeptJourneyFile));
    EXPECT_EQ(readBytes(prefsFile(dir.path())), encodeData(unlockedThrough(1)));
}

TEST_F(Corner, VolumesAreHeardAtOnceAndAfterARestart) {
    struct Case {
        int music, effects;
    };
    openMenu();
    openCorner();
    const float musicSource = h->world().find("Music")->get<AudioSource>()->volume;
    for (const Case c : {Case{1, 5}, Case{3, 2}, Case{5, 1}}) {
        SCOPED_TRACE("music " + std::to_string(c.music) + ", effects " + std::to_string(c.effects));
        tap("Canvas/Corner/MusicRow/Step" + std::to_string(c.music));
        tap("Canvas/Corner/SoundsRow/Step" + std::to_string(c.effects));
        h->frame();
        EXPECT_EQ(settings().getInt(kMusicVolumeKey, -9), c.music);
        EXPECT_EQ(settings().getInt(kSoundVolumeKey, -9), c.effects);
        EXPECT_FLOAT_EQ(audio->volumeOf("music_main"), musicSource * kVolumeGains[c.music - 1])
            << "the music that plays changes";
        EXPECT_FLOAT_EQ(audio->plays.back().volume, kVolumeGains[c.effects - 1]) << "the tap that answers it";
        std::vector<int> music(5, 0), effects(5, 0);
        for (int i = 0; i < c.music; ++i) music[i] = 1;
        for (int i = 0; i < c.effects; ++i) effects[i] = 1;
        EXPECT_EQ(litSteps(settingsOf().musicSteps), music);
        EXPECT_EQ(litSteps(settingsOf().effectsSteps), effects);
    }

    // A new world over the same folder starts the music, and plays the menu's greeting, at them.
    h.reset();
    h = std::make_unique<SceneHarness>(HarnessDef{.dataDir = dir.path()});
    audio = &recordAudio(h->world());
    h->load("Main");
    h->frame();
    EXPECT_FLOAT_EQ(audio->volumeOf("music_main"), musicSource * kVolumeGains[4]);
    EXPECT_FLOAT_EQ(audio->volumeOf("menu_hello"), kVolumeGains[0]);
}

TEST_F(Corner, AStoredVolumeThatIsNoStepPlaysFullWithOneLogLine) {
    struct Case {
        std::optional<int> stored;
        int step;
        bool logged;
    };
    for (const Case c :
         {Case{std::nullopt, 5, false}, Case{2, 2, false}, Case{0, 5, true}, Case{6, 5, true}, Case{-3, 5, true}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : std::string("none"));
        std::filesystem::remove(dir.path() / "settings.txt");
        log().clearLines();
        openMenu(c.stored ? Stored{{kSoundVolumeKey, *c.stored}} : Stored{});
        EXPECT_EQ(volumeStep(h->world(), VolumeKind::Effects), c.step);
        EXPECT_FLOAT_EQ(h->world().system<AudioSystem>().effectsVolume(), kVolumeGains[c.step - 1]);
        h->load("Level");  // another scene reads it again: still one line
        EXPECT_EQ(logLines("SoundVolume is not a step"), c.logged ? 1 : 0);
    }
}

/// The corner's on-and-off switches: each toggles its own stored setting, and shows what is
/// stored, not what a run turned on for itself.
struct CornerSwitchRow {
    const char* name;
    const char* control;
    const char* key;
    Held<Image> GrownUpsCorner::*picture;
    CornerSwitch setting;
    friend void PrintTo(const CornerSwitchRow& r, std::ostream* os) { *os << r.name; }
};

class CornerSwitches : public Corner, public ::testing::WithParamInterface<CornerSwitchRow> {};

TEST_P(CornerSwitches, EachTogglesIsStoredAndShowsWhatIsStored) {
    const CornerSwitchRow& row = GetParam();
    openMenu();
    openCorner();
    Image& sw = *(settingsOf().*row.picture);
    EXPECT_EQ(sw.sprite.name, "corner_toggle_off") << "off by default";
    tap(row.control);
    EXPECT_EQ(settings().getInt(row.key, -9), 1);
    EXPECT_TRUE(row.setting.on(h->world()));
    EXPECT_EQ(sw.sprite.name, "corner_toggle");
    tap(row.control);
    EXPECT_EQ(settings().getInt(row.key, -9), 0);
    EXPECT_FALSE(row.setting.on(h->world()));
    EXPECT_EQ(sw.sprite.name, "corner_toggle_off");
    tap(row.control);
    EXPECT_EQ(settings().getInt(row.key, -9), 1);
    for (const CornerSwitch other : {kTapToCarry, kShortRounds})
        if (std::string_view(other.key) != row.key) {
            EXPECT_FALSE(other.on(h->world())) << "the other switch is left alone";
        }

    // After a restart the corner shows the stored switch.
    h.reset();
    openMenu();
    openCorner();
    EXPECT_EQ((settingsOf().*row.picture)->sprite.name, "corner_toggle");
    tap(row.control);

    // This run's own switch (--tap-to-carry, --short-rounds) is not what the grown-up stored:
    // closed and opened again, the corner still shows the stored off.
    row.setting.setForRun(h->world());
    tap("Canvas/Corner/Close");
    EXPECT_FALSE(corner().activeSelf());
    openCorner();
    EXPECT_EQ((settingsOf().*row.picture)->sprite.name, "corner_toggle_off");
    EXPECT_TRUE(row.setting.on(h->world()));
}

INSTANTIATE_TEST_SUITE_P(Switches, CornerSwitches,
                         ::testing::Values(CornerSwitchRow{"TapToCarry", "Canvas/Corner/Tap/Switch", kTapToCarryKey,
                                                           &GrownUpsCorner::tapSwitch, kTapToCarry},
                                           CornerSwitchRow{"ShortRounds", "Canvas/Corner/ShortRounds/Switch",
                                                           kShortRounds.key, &GrownUpsCorner::shortSwitch,
                                                           kShortRounds}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace aj::test

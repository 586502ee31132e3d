// The level map through the pointer: entering stations, swipes, the camera, the intro and what
// finishing a game does to the stations and the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/audio/audio_clip.h"
#include "platform/physics/box_collider.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/storage.h"
#include "platform/ui/ui_draw.h"
#include "shell/audio/sound_manager.h"
#include "shell/flow/level_checker.h"
#include "shell/flow/locked.h"
#include "shell/progress/data_manager.h"
#include "shell/progress/start_again.h"
#include "shell/settings/tap_to_carry_mode.h"
#include "shell_support.h"

namespace aj::test {
namespace {

class LevelMap : public ::testing::Test {
protected:
    /// Opens the map as on a later opening in the run (no intro) unless `intro`.
    void open(bool intro = false, const std::optional<Data>& record = std::nullopt, JourneyState run = {}) {
        // The map skips its intro when showmic is already true, so it is set from `intro` here
        // whatever the caller put in `run`.
        run.showmic = !intro;
        // The file is written before the world exists, so the map reads it as progress kept from
        // an earlier start. Without a record the directory is left as it is.
        if (record) writeBytes(prefsFile(dir.path()), encodeData(*record));
        // The journey goes in through setUp, before Level loads, because the map acts on levelComp
        // and xPos as it starts; setting them after the load would be too late.
        h = std::make_unique<SceneHarness>(
            HarnessDef{.dataDir = dir.path(), .setUp = [run](World& w) { journeyOf(w) = run; }});
        h->load("Level");
        h->frame();
    }
    /// The journey back from game `k`, finished.
    static JourneyState finished(int k) { return {.levelComp = true, .gameIndex = k}; }
    Journey& journey() { return journeyOf(h->world()); }
    GameObject& station(int i) { return h->get("Map/Stations/" + std::to_string(i)); }
    GameObject& camera() { return h->get("Main Camera"); }
    Vec2 at(int i) { return station(i).position().xy(); }
    bool loadingShown() { return h->get("Loading").activeSelf(); }
    // Reads the file and not the game's memory, so it shows only what was really saved. The
    // decoded result is dereferenced unchecked: call it only when a readable record is on disk.
    std::vector<bool> fileRecord() { return decodeData(readBytes(prefsFile(dir.path())))->gameUnlocked; }
    // One frame followed by the test's own sampling hook. Frames run through h->run or h->frame
    // bypass the hook, so a test that watches the whole movement has to advance with step or
    // swipe.
    void step() {
        h->frame();
        if (eachFrame) eachFrame();
    }
    /// Drags the finger across the screen by `dx` pixels in `frames` frames (the picture follows,
    /// so screen positions are what a finger keeps). The release comes with one more step of
    /// movement, or after the finger rested.
    void swipe(Vec2 from, float dx, int frames = 20, bool restFirst = false) {
        // The press gets a frame of its own, so the map sees the finger at its starting point
        // before the first move.
        Pointer& p = h->world().pointer();
        p.press(from);
        step();
        for (int f = 1; f <= frames; ++f) {
            p.move({from.x + dx * static_cast<float>(f) / static_cast<float>(frames), from.y});
            step();
        }
        if (restFirst)
            for (int f = 0; f < 20; ++f) step();
        // With dx -400 over 20 frames each move is -20 px, and the release lands at -420, one more
        // step at the same speed. After a rest the release is at -400, where the finger already
        // is.
        p.release({from.x + dx * (restFirst ? 1.0f : 1.0f + 1.0f / static_cast<float>(frames)), from.y});
        step();
    }
    // Depends on where the camera stands now, so the result is out of date as soon as the map
    // moves; ask again after each swipe.
    Vec2 onScreen(int i) { return Camera::main(h->world())->worldToScreen(at(i), h->world().pointer().screenSize()); }
    /// Swipes until station `i` is near the middle of the screen, then lets the map settle.
    void bringIntoView(int i) {
        // 1024 is the middle of the 2048 px wide screen, and within 300 px of it is near enough. A
        // station by the end of the map may never get that close because the camera stops at its
        // limit, so eight tries bound the loop.
        for (int tries = 0; tries < 8 && std::fabs(onScreen(i).x - 1024) > 300; ++tries) {
            // Centring the swipe on 1024 keeps both ends on the screen. A station at 2500 px needs
            // -1476, which is cut to -900: the finger goes from 1474 to 574, and the next try
            // covers the rest. It rests before lifting so that no fling adds to the distance.
            const float dx = std::clamp(1024 - onScreen(i).x, -900.0f, 900.0f);
            swipe({1024 - dx / 2, 1300}, dx, 30, true);
        }
        h->run(0.5);
    }

    std::function<void()> eachFrame;

    TempDir dir;
    // Declared after dir and so destroyed before it: a world that writes as it closes still finds
    // its folder.
    std::unique_ptr<SceneHarness> h;
};

TEST_F(LevelMap, AnUnlockedStationShowsTheOverlayAndLoadsItsGameTwoSecondsLater) {
    open(false, unlockedThrough(2));
    h->run(1.2);
    // A value that station 2 would not give, so the 2 read below can only come from the tap.
    journey().gameIndex = 7;
    h->tap(at(2));
    EXPECT_EQ(journey().gameIndex, 2);
    EXPECT_TRUE(loadingShown());
    // Entering a station stores the camera's x, which is what the map opens at when the player
    // comes back.
    EXPECT_FLOAT_EQ(journey().xPos, camera().position().x);
    // The checks at 1.9 s and 2.1 s bracket the two-second delay from both sides.
    h->run(1.9);
    EXPECT_EQ(h->world().currentScene(), "Level");
    h->run(0.2);
    EXPECT_EQ(h->world().currentScene(), "Weight Check Scene");
}

TEST_F(LevelMap, ASecondTapBehindTheOverlayChangesNothing) {
    open(false, unlockedThrough(2));
    h->run(1.2);
    h->tap(at(2));
    h->run(0.5);
    // Station 1 is open as well, so only the overlay already showing can be the reason this tap is
    // ignored. If it were taken, gameIndex would become 1 and another game would load.
    h->tap(at(1));
    EXPECT_EQ(journey().gameIndex, 2);
    h->run(2);
    EXPECT_EQ(h->world().currentScene(), "Weight Check Scene");
}

TEST_F(LevelMap, ALockedStationOnlyJolts) {
    open();
    h->run(1.2);
    // Neither 5 nor 1.25 is what entering station 4 would write, so finding both unchanged shows
    // that the tap never took the path of an entry.
    journey().gameIndex = 5;
    journey().xPos = 1.25f;
    const Vec3 rest = station(4).localScale();
    h->tap(at(4));
    h->run(0.1);
    EXPECT_GT(station(4).localScale().x, rest.x) << "the punch jolts the scale outward";
    // If the jolt took the current scale as its resting size, this tap would leave the station
    // enlarged for good. The exact comparison with `rest` rules that out.
    h->tap(at(4));  // a second tap during the jolt
    h->run(1.5);
    EXPECT_EQ(station(4).localScale(), rest) << "and the station returns to its own size";
    EXPECT_EQ(journey().gameIndex, 5);
    EXPECT_EQ(journey().xPos, 1.25f);
    EXPECT_FALSE(loadingShown());
    // Longer than the two-second delay, so a load that was started without showing the overlay
    // would be noticed too.
    h->run(2.5);
    EXPECT_EQ(h->world().currentScene(), "Level");
}

TEST_F(LevelMap, AReleaseThatEndsASwipeEntersNothing) {
    open(false, unlockedThrough(8));
    h->run(1.2);
    // The picture moves with the finger, so the finger is still over station 2 when it lifts.
    swipe(onScreen(2), -400);
    // The camera moves against the finger: dragging 400 px to the left takes it more than 3.5
    // units to the right. This proves the gesture really scrolled, since otherwise the checks
    // below would say little.
    EXPECT_GT(camera().position().x, 3.5f);
    h->run(0.3);
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(journey().gameIndex, 0);
    h->run(2.5);
    EXPECT_EQ(h->world().currentScene(), "Level");

    // A swipe that ends with the finger at rest, or against the end of the map where the
    // camera stands still, is still a swipe; a tap that wobbles a little is a tap.
    swipe(onScreen(2), -100, 10, true);
    EXPECT_FALSE(loadingShown()) << "rested before it lifted";
    bringIntoView(8);
    // Station 8 is near the end of the map, so the camera runs into its limit during these 600 px.
    // The finger's own travel has to mark this as a swipe, as the camera has stopped by the time
    // it lifts.
    swipe(onScreen(8), -600, 20, true);
    EXPECT_FLOAT_EQ(camera().position().x, h->get("Bounds/Max").position().x);
    EXPECT_FALSE(camera().get<CameraMovementController>()->moving);
    EXPECT_FALSE(loadingShown()) << "pushed against the end";
    h->run(2.5);
    EXPECT_EQ(h->world().currentScene(), "Level");
    // Twelve pixels in four frames, 3 px a step, still count as a tap, while the 100 px drag above
    // did not. The border between the two lies somewhere in between.
    swipe(onScreen(8), -12, 4, true);
    EXPECT_EQ(journey().gameIndex, 8);
    EXPECT_TRUE(loadingShown());
}

TEST_F(LevelMap, TheCameraStaysWithinItsLimitsAndKeepsThePictureUnderTheFinger) {
    // Starting at x 20 leaves the camera room to follow the 300 px drag below without meeting a
    // limit, which would pull the picture away from the finger.
    open(false, std::nullopt, {.xPos = 20});
    h->run(1.2);
    const Vec2 screen = h->world().pointer().screenSize();
    const Vec2 pressAt{1024, 1300};
    const Vec2 grabbed = Camera::main(h->world())->screenToWorld(pressAt, screen);
    Pointer& p = h->world().pointer();
    p.press(pressAt);
    h->frame();
    for (int f = 1; f <= 20; ++f) {
        p.move({pressAt.x - 15.0f * static_cast<float>(f), pressAt.y});
        h->frame();
    }
    // The finger is now at 20 steps of 15 px, or 300 px left of the press. Converting that screen
    // point with the moved camera has to give the world point that was grabbed.
    const Vec2 under = Camera::main(h->world())->screenToWorld({pressAt.x - 300, pressAt.y}, screen);
    EXPECT_NEAR(under.x, grabbed.x, 0.05f) << "the spot grabbed stays under the finger";
    p.release({pressAt.x - 300, pressAt.y});
    h->frame();

    const float minX = h->get("Bounds/Min").position().x, maxX = h->get("Bounds/Max").position().x;
    float lo = 1e9f, hi = -1e9f;
    // Called by step, also from inside swipe, so lo and hi cover the drags as well as the glides.
    // It refers to locals of this test and must not run after the test returns.
    eachFrame = [&] {
        lo = std::min(lo, camera().position().x);
        hi = std::max(hi, camera().position().x);
    };
    for (int k = 0; k < 8; ++k) {
        // A fling left runs from 1774 to 274 and is released at 149, one to the right from 274 to
        // 1774 with the release at 1899, so both stay on the 2048 px screen. Left flings move the
        // camera towards Max.
        const float dx = k < 4 ? -1500.0f : 1500.0f;  // flings left, then right
        swipe({1024 - dx / 2, 1300}, dx, 12);
        // Steps through the glide frame by frame, because an overshoot that lasts a single frame
        // must reach lo or hi.
        for (int f = 0; f < 90; ++f) step();
    }
    EXPECT_GE(lo, minX);
    EXPECT_LE(hi, maxX);
    // Without these two checks a camera that hardly moved would pass the range checks above.
    EXPECT_FLOAT_EQ(hi, maxX) << "the far end is reached";
    EXPECT_FLOAT_EQ(lo, minX);
}

TEST_F(LevelMap, AFlingGlidesOnButNotPastTheEndOfTheMap) {
    // x 28 is close enough to the far end for one short fling to reach it.
    open(false, unlockedThrough(8), {.xPos = 28});
    h->run(1.2);
    // Eight frames of 50 px and no rest before the release, so the finger lifts while still
    // moving.
    swipe({1500, 1300}, -400, 8);
    const float atRelease = camera().position().x;
    h->run(0.3);
    EXPECT_GT(camera().position().x, atRelease) << "the map glides on after the finger lifts";
    h->run(1.0);
    EXPECT_FLOAT_EQ(camera().position().x, h->get("Bounds/Max").position().x);
    EXPECT_FALSE(camera().get<CameraMovementController>()->moving) << "a glide against the end stops at once";
    // A tap straight after the glide has to count; a controller still marked as moving could
    // swallow it.
    h->tap(at(8));
    EXPECT_EQ(journey().gameIndex, 8);
}

TEST_F(LevelMap, TheCameraOpensAtTheSavedXNearThenFar) {
    h = std::make_unique<SceneHarness>(
        HarnessDef{.dataDir = dir.path(), .setUp = [](World& w) { journeyOf(w) = {.showmic = true, .xPos = 17.5f}; }});
    h->load("Level");
    h->frame();  // start places the camera; scrolling is frozen for the first second
    EXPECT_EQ(camera().position(), (Vec3{17.5f, 0, -3}));
    h->run(0.9);
    // z is still -3 at 0.9 s and is -100 at 1.1 s, so the change falls at the end of the frozen
    // second, and x is not touched by it.
    EXPECT_EQ(camera().position().z, -3);
    h->run(0.2);
    EXPECT_EQ(camera().position(), (Vec3{17.5f, 0, -100}));
}

TEST_F(LevelMap, AfterAFinishedGameTheBackControlOfTheNextCountsNothing) {
    // Opening with game 2 finished makes the map unlock station 3 at once, which is why it can be
    // entered below although the record reaches only station 2.
    open(false, unlockedThrough(2), finished(2));
    h->run(1.2);
    bringIntoView(3);
    const float x = camera().position().x;
    // The tap sets gameIndex to 3. Had the map left levelComp set after dealing with game 2,
    // coming back would mark game 3 as finished and open station 4.
    h->tap(at(3));
    h->run(2.1);
    ASSERT_EQ(h->world().currentScene(), "Security Check Scene");
    tapUi(*h, h->get("BackButton"));
    ASSERT_EQ(h->world().currentScene(), "Level");
    h->run(1.2);
    EXPECT_FLOAT_EQ(camera().position().x, x) << "the map opens where it was left";
    EXPECT_TRUE(station(3).get<BoxCollider2D>()->enabled());
    EXPECT_TRUE(station(3).child(0)->activeSelf());
    EXPECT_TRUE(station(4).get<Locked>()->locked);
    EXPECT_EQ(fileRecord(), unlockedThrough(3).gameUnlocked);
}

TEST_F(LevelMap, TheIntroBlocksInputForTheClipOnlyOnTheFirstOpening) {
    AJ_REQUIRE_SHELL_CLIPS();
    open(true);
    // All times below derive from the clip's real length, so a longer or shorter recording needs
    // no change here. It has to be over 1.5 s for the checks and the tap to fall inside it.
    const float clip = clipLength(h->world(), AudioClipRef{"level_intro"});
    ASSERT_GT(clip, 1.5f);
    auto* lm = h->get("LevelManager").get<LevelManager>();
    auto* cmc = camera().get<CameraMovementController>();
    h->run(0.9);
    EXPECT_FALSE(lm->disableinput) << "taps count during the first second";
    h->run(0.2);
    EXPECT_TRUE(lm->disableinput);
    EXPECT_TRUE(cmc->followingPlayer);
    EXPECT_FALSE(h->get("Controls").activeSelf());
    EXPECT_TRUE(h->get("BackControl").activeSelf()) << "the way back stays open while the announcer speaks";
    EXPECT_TRUE(journey().showmic);
    // Station 0 is open and would be entered at any other time, so only the block can stop this
    // tap.
    h->tap(at(0));
    EXPECT_FALSE(loadingShown());
    // Input is blocked from 1 s until 1 s plus the clip. With a 4 s clip the checks come at about
    // 4.8 s, still blocked, and 5.1 s, free again.
    h->run(clip - 0.3);
    EXPECT_TRUE(lm->disableinput);
    h->run(0.3);
    EXPECT_FALSE(lm->disableinput);
    EXPECT_FALSE(cmc->followingPlayer);
    EXPECT_TRUE(h->get("Controls").activeSelf());

    // The next opening in the run: scrolling is released after 1 s and nothing blocks.
    h->load("Level");
    h->run(1.1);
    // lm and cmc were taken from the scene before the load, so both are looked up again.
    lm = h->get("LevelManager").get<LevelManager>();
    EXPECT_FALSE(lm->disableinput);
    EXPECT_FALSE(camera().get<CameraMovementController>()->followingPlayer);
    EXPECT_TRUE(h->get("Controls").activeSelf());
}

TEST_F(LevelMap, TheIntroKeepsItsTimingWithSoundOff) {
    AJ_REQUIRE_SHELL_CLIPS();
    {
        // A first world stores the switch and is closed at the end of this block, before open
        // builds the second one on the same folder, which then starts with sound off.
        SceneHarness first({.dataDir = dir.path()});
        first.world().system<Storage>().settings().setInt("Sound", 0);
    }
    open(true);
    // Attached within the first second, before the intro begins, so a clip that did play would be
    // recorded.
    auto& audio = recordAudio(h->world());
    const float clip = clipLength(h->world(), AudioClipRef{"level_intro"});
    auto* lm = h->get("LevelManager").get<LevelManager>();
    // This stops 0.1 s before the block ends at 1 s plus the clip, and the next 0.3 s go past that
    // point.
    h->run(1.1 + clip - 0.2);
    EXPECT_TRUE(lm->disableinput);
    h->run(0.3);
    EXPECT_FALSE(lm->disableinput);
    EXPECT_TRUE(audio.plays.empty()) << "no sound with the switch off";
}

TEST_F(LevelMap, FinishingAGameMarksItAndUnlocksTheNextAtOnce) {
    // The first game, one in the middle, the last one with a successor, and game 8, after which
    // there is nothing left to unlock.
    for (int k : {0, 3, 7, 8}) {
        SCOPED_TRACE("game " + std::to_string(k));
        open(false, unlockedThrough(k), finished(k));
        EXPECT_FALSE(journey().levelComp) << "acted on once";
        // The finished station's collider is off, so it cannot be tapped again in this run.
        EXPECT_FALSE(station(k).get<BoxCollider2D>()->enabled());
        EXPECT_FALSE(station(k).child(0)->activeSelf());
        EXPECT_TRUE(h->world().find("Checker")->get<LevelChecker>()->played[static_cast<size_t>(k)]);
        if (k < 8) {
            GameObject& next = station(k + 1);
            EXPECT_FALSE(next.get<Locked>()->locked);
            EXPECT_TRUE(next.get<BoxCollider2D>()->enabled());
            EXPECT_TRUE(next.child(0)->activeSelf());
            // A locked station is drawn tinted, so white on the picture and on its child shows
            // that the whole station has taken on its open look.
            EXPECT_EQ(next.child(1)->get<SpriteRenderer>()->color, kWhite);
            EXPECT_EQ(next.child(1)->child(0)->get<SpriteRenderer>()->color, kWhite);
            EXPECT_EQ(fileRecord(), unlockedThrough(k + 1).gameUnlocked) << "saved before the map is left";
        } else {
            EXPECT_EQ(fileRecord(), unlockedThrough(8).gameUnlocked);
        }
        // All rounds share one folder. The old world is closed before open writes the next record,
        // so nothing it may write on closing can land on top of it.
        h.reset();
    }
}

TEST_F(LevelMap, OnlyTheNextStationToPlayShowsItsMarker) {
    struct Case {
        const char* what;
        int unlockedThrough;
        int finished;  // game just finished in this run, or -1
        int shining;
    };
    // The marker belongs to the furthest open station. Finishing game 3 with 0 to 3 open unlocks 4
    // and moves it there; finishing game 1 with 0 to 5 open unlocks nothing and leaves it at 5.
    for (const Case c : {Case{"first start", 0, -1, 0}, Case{"restart with four open", 3, -1, 3},
                         Case{"back from the furthest", 3, 3, 4}, Case{"back from an earlier one", 5, 1, 5}}) {
        SCOPED_TRACE(c.what);
        open(false, unlockedThrough(c.unlockedThrough), c.finished >= 0 ? finished(c.finished) : JourneyState{});
        h->run(1);
        for (int i = 0; i < 9; ++i) {
            GameObject& marker = *station(i).child(0);
            EXPECT_EQ(marker.activeSelf(), i == c.shining) << "station " << i;
        }
        EXPECT_TRUE(station(c.shining).child(0)->get<Animator>()->enabled()) << "it bounces";
        h.reset();
    }
}

TEST_F(LevelMap, FinishedStationsCarryAStickerAfterARestartToo) {
    struct Case {
        const char* what;
        int unlockedThrough;
        int finished;  // game just finished in this run, or -1
        int stickers;  // stations 0 to stickers - 1 carry one
    };
    // After a restart only the unlocks are known: station 3 being open means 0 to 2 were finished,
    // hence three stickers. Game 8 has no successor whose unlock could tell, so the ninth sticker
    // appears in the run that finished it.
    for (const Case c : {Case{"first start", 0, -1, 0}, Case{"restart with four open", 3, -1, 3},
                         Case{"back from the furthest", 3, 3, 4}, Case{"back from an earlier one", 5, 1, 5},
                         Case{"the whole road in one run", 8, 8, 9}}) {
        SCOPED_TRACE(c.what);
        open(false, unlockedThrough(c.unlockedThrough), c.finished >= 0 ? finished(c.finished) : JourneyState{});
        h->run(1);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(station(i).findChild("Sticker")->activeSelf(), i < c.stickers) << "station " << i;
        h.reset();
    }
}

TEST_F(LevelMap, AStationClosedByStartingAgainLosesItsSticker) {
    // Covers both sources of a sticker: the stored record for stations 0 to 3, and game 4 finished
    // in this same run.
    open(false, unlockedThrough(4), finished(4));
    ASSERT_TRUE(station(4).findChild("Sticker")->activeSelf());
    h->world().loadScene("Main");  // the grown-ups' corner is in the menu
    h->frames(2);
    ASSERT_TRUE(startJourneyAgain(h->world()));
    h->world().loadScene("Level");
    h->frames(2);
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(station(i).findChild("Sticker")->activeSelf()) << "station " << i;
}

TEST_F(LevelMap, TheFirstFrameShowsTheStoredStationsWhereTheCameraWas) {
    // Back from a game with the back control: the map's first frame, as the window draws it
    // right after the load, already shows the record and the camera's saved place.
    const Data record = unlockedThrough(3);
    writeBytes(prefsFile(dir.path()), encodeData(record));
    h = std::make_unique<SceneHarness>(HarnessDef{.dataDir = dir.path()});
    World& w = h->world();
    const Vec2 screen{2400, 1080};  // wide: stations 2 to 5 on screen at x 30
    w.pointer().setScreenSize(screen);
    h->load("Main");
    h->frame();
    // Set after the menu has loaded and before the map does, as the map takes its camera position
    // from here when it starts.
    journey().xPos = 30;
    w.loadScene("Level");
    // Exactly one frame: a second one would hide a map that shows its default look first and
    // corrects it later.
    h->frame();
    ASSERT_EQ(w.currentScene(), "Level");
    DrawList list;
    buildFrame(w, screen, list);

    const Camera* cam = Camera::main(w);
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject().position().x, 30);
    auto stationUnder = [&](const DrawCommand& d) {
        // Turns the sprite's centre back into a world x and looks for a station within 1.8 units
        // of it; -1 means that the sprite belongs to none.
        const float x = cam->screenToWorld(d.center, screen).x;
        for (int i = 0; i < 9; ++i)
            if (std::fabs(x - at(i).x) < 1.8f) return i;
        return -1;
    };
    std::vector<int> locks, markers, tinted, onScreen;
    for (const DrawCommand& d : list.commands) {
        const int i = stationUnder(d);
        if (d.sprite == "station_lock") locks.push_back(i);
        if (d.sprite == "station_marker") markers.push_back(i);
        // Without the max, a sprite under no station would ask for a station named "-1".
        if (d.sprite == station(std::max(i, 0)).child(1)->get<SpriteRenderer>()->sprite.name) {
            onScreen.push_back(i);
            if (d.color.r < 1) tinted.push_back(i);
        }
    }
    ASSERT_GE(onScreen.size(), 3u) << "some open and some locked stations are in view";
    std::vector<int> lockedInView;
    for (int i : onScreen)
        if (i > 3) lockedInView.push_back(i);
    // Otherwise the comparisons below could pass with nothing but empty lists.
    ASSERT_FALSE(lockedInView.empty());
    // The lists are compared in draw order with one entry per station, so a missing, doubled or
    // misplaced padlock fails here.
    EXPECT_EQ(locks, lockedInView) << "a padlock on each locked station in view, none on an open one";
    EXPECT_EQ(tinted, lockedInView);
    EXPECT_EQ(markers, (std::vector<int>{3})) << "one marker: the next station to play";
}

TEST_F(LevelMap, WithTapToCarryTheNextStationOpensOnScreenSoNoSwipeIsNeeded) {
    struct Case {
        const char* what;
        bool taps;
        int unlockedThrough;
        float cameraX;  // where the camera opens, or NAN for "moved to the station"
    };
    for (const Case c : {Case{"first start", true, 0, 0}, Case{"drags, far station open", false, 7, 0},
                         Case{"taps, far station open", true, 7, NAN}, Case{"taps, last station open", true, 8, NAN}}) {
        SCOPED_TRACE(c.what);
        writeBytes(prefsFile(dir.path()), encodeData(unlockedThrough(c.unlockedThrough)));
        // Built by hand instead of with open, because the tap setting has to be in place before
        // Level loads and the map picks its opening position.
        h = std::make_unique<SceneHarness>(HarnessDef{.dataDir = dir.path()});
        if (c.taps) setTapToCarryForRun(h->world());
        h->load("Level");
        h->frame();
        h->frame();
        const float x = onScreen(c.unlockedThrough).x;
        if (c.taps) {
            // Between about 307 and 1741 px of 2048, so the station is clear of the edges and can
            // be tapped without scrolling first.
            EXPECT_GT(x, 0.15f * 2048);
            EXPECT_LT(x, 0.85f * 2048);
        }
        // NAN compares unequal to everything, itself included, so this case has to be recognised
        // with isnan.
        if (!std::isnan(c.cameraX)) {
            EXPECT_EQ(camera().position().x, c.cameraX) << "the camera stays where it opened";
        }
        // Goes past the first second, when scrolling is released, since that is when the camera
        // could still jump.
        h->run(1.5);
        EXPECT_NEAR(onScreen(c.unlockedThrough).x, x, 1) << "the camera stays put once the map runs";
        h.reset();
    }
}

TEST_F(LevelMap, AnAlreadyOpenSuccessorChangesNothing) {
    const Data record = unlockedThrough(4);
    // Game 1 would unlock station 2, which the record already has open. The finish must still
    // close station 1 for this run, while the file stays the same.
    open(false, record, finished(1));
    EXPECT_EQ(fileRecord(), record.gameUnlocked);
    EXPECT_FALSE(station(1).get<BoxCollider2D>()->enabled());
    EXPECT_TRUE(station(2).get<BoxCollider2D>()->enabled());
}

TEST_F(LevelMap, TheWholeRoadMarksEveryGameOfTheRun) {
    open();
    // This object outlives the scene changes, so the pointer stays valid through the loop; the
    // lookup at the end confirms that no second one took its place.
    auto* checker = h->world().find("Checker")->get<LevelChecker>();
    for (int k = 0; k < kGameCount; ++k) {
        h->run(1.2);
        bringIntoView(k);
        h->tap(at(k));
        h->run(2.1);
        ASSERT_EQ(h->world().currentScene(), kStations[k].scene);
        journey().levelComp = true;  // what the game does as it ends
        h->world().loadScene("Level");
        h->frames(2);
        EXPECT_TRUE(checker->played[static_cast<size_t>(k)]);
        // Checks all stations up to k and not only the latest, because each reload rebuilds the
        // map and has to apply the earlier finishes again.
        for (int i = 0; i <= k; ++i) EXPECT_FALSE(station(i).get<BoxCollider2D>()->enabled()) << i;
    }
    EXPECT_EQ(h->world().find("Checker")->get<LevelChecker>(), checker) << "one record for the whole run";
    // The world is closed before the file is read, so the record checked is the one that stays
    // behind after the run.
    h.reset();
    EXPECT_EQ(fileRecord(), unlockedThrough(8).gameUnlocked);
}

TEST_F(LevelMap, AStationNotNamedByAnIndexIsNotEntered) {
    open(false, unlockedThrough(8));
    h->run(1.2);
    // station() finds its object by name, so the position has to be taken before the renaming.
    const Vec2 where = at(1);
    station(1).setName("one");
    journey().gameIndex = 6;
    h->tap(where);
    h->run(2.5);
    EXPECT_EQ(h->world().currentScene(), "Level");
    EXPECT_EQ(journey().gameIndex, 6);
    EXPECT_TRUE(h->logContains("one"));
    // The camera's x is stored even though no game is entered, so an updated xPos alone does not
    // mean that a station was accepted.
    EXPECT_FLOAT_EQ(journey().xPos, camera().position().x);
}

}  // namespace
}  // namespace aj::test

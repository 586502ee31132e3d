// What every station shows a child beside its own rules: a stuck turn gets the hint after 6 s
// and again every 10 s until something is taken; a refused drop shakes with the soft sound; a
// right drop glows green for at least half a second. One table over the stations on the input
// base, played through the cue each gives its hint; the cabin's taps and pull-outs after it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "games/flight/cabin/plane_cabin_manager.h"
#include "games/flight/cabin_support.h"
#include "games/flight/plane_landing_manager.h"
#include "games/station_scene.h"
#include "interaction/input_checker.h"
#include "interaction/praise_burst.h"
#include "interaction/stuck_hint.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "shell/flow/stations.h"

namespace aj::test {
namespace {

struct Row {
    Station station;
    std::function<void(World&)> beforeLoad;  ///< what the journey holds before the scene
};

std::string nameOf(const ::testing::TestParamInfo<Row>& info) {
    std::string n;
    for (char c : std::string(stationInfo(info.param.station).title))
        if (std::isalnum(static_cast<unsigned char>(c))) n += c;
    return n;
}

class OnTheInputBase : public ::testing::TestWithParam<Row> {
protected:
    OnTheInputBase()
        : s(sceneOf(GetParam().station), gameIndexOf(GetParam().station), 7, GetParam().beforeLoad),
          game(*s.h().get("GameManager").get<InputChecker>()) {}

    /// Until the child has something to take that lies still, and the cue for it.
    HintCue waitForCue() {
        HintCue cue;
        s.runUntil(
            [&] {
                if (game.disableInput || game.currentObject) return false;
                cue = game.stuckHintCue();
                return cue.thing && !isTweening(*cue.thing) && cue.to;
            },
            60);
        return cue;
    }
    /// Press point minus pivot: the middle of the thing's box, where a finger takes it.
    static Vec2 grabOf(const GameObject& o) {
        const Box b(o);
        return Vec2{(b.left + b.right) / 2, (b.top + b.bottom) / 2} - o.position().xy();
    }
    /// A point in view where nothing can be hit.
    Vec2 emptySpot() {
        Camera* cam = Camera::main(s.world());
        const Vec2 screen = s.world().pointer().screenSize();
        for (float fy = 0.2f; fy < 0.9f; fy += 0.1f)
            for (float fx = 0.15f; fx < 0.9f; fx += 0.05f) {
                const Vec2 p = cam->screenToWorld({screen.x * fx, screen.y * fy}, screen);
                if (overlapPointAll(s.world(), p).empty()) return p;
            }
        ADD_FAILURE() << "no empty spot in view";
        return {};
    }
    /// The thing's pivot let go at `at`.
    void dropAt(GameObject& thing, Vec2 at) { s.dragFromTo(thing, at, grabOf(thing)); }
    void rightDrop(const HintCue& cue) { dropAt(*cue.thing, cue.to->xy()); }

    StationScene s;
    InputChecker& game;
};

TEST_P(OnTheInputBase, AWrongDropShakesWithTheSoftSoundAndARightOneGlowsHalfASecond) {
    HintCue cue = waitForCue();
    ASSERT_TRUE(cue.thing);
    GameObject& thing = *cue.thing;
    const double wrongAt = s.now();
    dropAt(thing, emptySpot());
    EXPECT_EQ(s.refusedSoundsSince(wrongAt), 1);
    float rocked = 0;
    for (int f = 0; f < 15; ++f, s.h().frame()) rocked = std::max(rocked, std::fabs(thing.localEulerAngles().z));
    EXPECT_GT(rocked, 2.0f) << "it shakes";

    cue = waitForCue();
    ASSERT_TRUE(cue.thing);
    const double rightAt = s.now();
    rightDrop(cue);
    EXPECT_EQ(s.refusedSoundsSince(rightAt), 0);
    GameObject* glow = s.h().find("PraiseGlow");
    ASSERT_NE(glow, nullptr) << "lit in the frame of the drop";
    s.h().run(0.5);
    glow = s.h().find("PraiseGlow");
    ASSERT_NE(glow, nullptr) << "still there after half a second";
    EXPECT_GT(glow->get<PraiseGlow>()->strength(), 0);
    EXPECT_LE(glow->get<PraiseGlow>()->age(), kPraiseSeconds);
}

TEST_P(OnTheInputBase, AStuckTurnShowsTheHintAfterSixSecondsAndAgainTenLaterTillSomethingIsTaken) {
    // The first right drop ends any tutorial: from then on the hand is the stuck hint's.
    rightDrop(waitForCue());
    const StuckHint& hint = game.stuckHint();
    auto shown = [&] {
        const HintCue cue = game.stuckHintCue();
        if (!hint.showing() || !cue.thing) return false;
        return cue.hand ? cue.hand->activeSelf() : s.h().find("StuckHintGlow") != nullptr;
    };
    // On the turn's own clock: it restarts whenever the child has nothing to do.
    auto stuckFor = [&](double seconds) { s.runUntil([&] { return hint.waited() >= seconds; }, 60); };
    stuckFor(StuckHint::kFirstSeconds - 0.2);
    EXPECT_FALSE(shown()) << "not before 6 s";
    stuckFor(StuckHint::kFirstSeconds + 0.1);
    EXPECT_TRUE(shown()) << "after 6 s";
    stuckFor(StuckHint::kFirstSeconds + StuckHint::kShowSeconds + 0.1);
    EXPECT_FALSE(shown()) << "a while, then it rests";
    stuckFor(StuckHint::kFirstSeconds + StuckHint::kRepeatSeconds + 0.1);
    ASSERT_TRUE(shown()) << "again 10 s after it first showed";

    const HintCue now = game.stuckHintCue();
    ASSERT_TRUE(now.thing);
    s.h().press(now.thing->position().xy() + grabOf(*now.thing));
    s.h().frame();
    EXPECT_FALSE(shown()) << "taking it hides the hint";
    EXPECT_LT(hint.waited(), 0.1f) << "and the wait starts again";
}

// A turn whose tutorial hand is out keeps it as it is: the stuck hint neither counts nor shows.
TEST(TutorialHand, WhileItIsOutTheStuckHintWaits) {
    StationScene s(sceneOf(Station::CheckIn), gameIndexOf(Station::CheckIn));
    auto& game = *s.h().get("GameManager").get<InputChecker>();
    HintCue cue;
    s.runUntil([&] { return !game.disableInput && (cue = game.stuckHintCue()).thing && cue.hand->activeSelf(); });
    ASSERT_TRUE(cue.thing);
    const Vec3 loopStart = cue.hand->position();
    s.h().run(StuckHint::kFirstSeconds + 2);
    EXPECT_FALSE(game.stuckHint().showing());
    EXPECT_EQ(game.stuckHint().waited(), 0);
    EXPECT_TRUE(cue.hand->activeSelf()) << "the tutorial's hand loops on";
    EXPECT_TRUE(isTweening(*cue.hand));
    EXPECT_NE(cue.hand->position(), loopStart);
}

// Planes fly only once the landing's tutorial is done; every other station plays its own.
const Row kRows[] = {
    {Station::CheckIn, {}},      {Station::PassportControl, {}},
    {Station::WeightCheck, {}},  {Station::SecurityCheck, {}},
    {Station::BoardingGate, {}}, {Station::PlaneLanding, [](World& w) { tutoDoneOf<PlaneLandingManager>(w) = true; }},
    {Station::BagClaim, {}},     {Station::LostAndFound, {}},
};
INSTANTIATE_TEST_SUITE_P(Stations, OnTheInputBase, ::testing::ValuesIn(kRows), nameOf);

// The cabin reads its own taps and drags: the belts and shades glow when a child waits, and a
// supply pulled out shakes with the soft sound beside a passenger and glows on the right one.
TEST(CabinFeedback, ATapWaitGlowsTheNextBeltAndASupplyIsRefusedOrPraised) {
    CabinScene s;
    s.waitForTaps();
    const StuckHint& hint = s.cabin().stuckHint();
    s.h().run(StuckHint::kFirstSeconds - hint.waited() + 0.1);
    EXPECT_TRUE(hint.showing());
    EXPECT_NE(s.h().find("StuckHintGlow"), nullptr);
    s.tapBelt(0);
    s.h().frame();
    EXPECT_FALSE(hint.showing()) << "a belt fastened";

    s.fastenAllBelts();
    s.openAllShades();
    s.runUntil([&] { return s.item(0).enabled() && s.drop().scrollStatus && !isTweening(*s.drop().scrollPanel); }, 20);
    s.runUntil([&] { return s.wishingPassenger() >= 0; });
    const auto i = static_cast<size_t>(s.wishingPassenger());
    const int wished = s.item(i).itemID;
    s.showInPanel(wished);
    const double wrongAt = s.now();
    s.carry(wished, {0, -4.2f});  // the floor between the seats
    s.letGo();
    EXPECT_EQ(s.refusedSoundsSince(wrongAt), 1);
    s.h().run(0.5);
    s.carry(wished, s.passenger(i).position().xy());
    s.letGo();
    s.h().run(0.5);
    GameObject* glow = s.h().find("PraiseGlow");
    ASSERT_NE(glow, nullptr);
    EXPECT_GT(glow->get<PraiseGlow>()->strength(), 0);
}

}  // namespace
}  // namespace aj::test

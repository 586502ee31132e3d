// Tap-to-carry in the cabin's supply panel, beyond what every station shares: the lifted copy
// lies where its supply is, a pull-out takes over from it, and the long wait lets it go.
#include <gtest/gtest.h>

#include "games/flight/cabin/supply_glide.h"
#include "games/flight/cabin_support.h"
#include "interaction/tap_carry.h"
#include "platform/ui/scroll_rect.h"
#include "shell/settings/tap_to_carry_mode.h"

namespace aj::test {
namespace {

class CabinTapCarry : public ::testing::Test {
protected:
    CabinTapCarry() {
        setTapToCarryForRun(s.world());
        s.playToWishes();
        s.runUntil([&] { return s.wishingPassenger() >= 0; });
        wisher = static_cast<size_t>(s.wishingPassenger());
        wished = s.item(wisher).itemID;
        s.showInPanel(wished);
    }
    int copies() {
        int n = 0;
        s.world().forEachObject([&](GameObject& o) { n += o.get<CabinDragItem>() && !o.isDestroyed() ? 1 : 0; });
        return n;
    }
    void tapScreen(Vec2 at) {
        s.pressScreen(at);
        s.releaseScreen(at);
    }
    const TapCarry& lift() { return s.drop().tapCarry(); }

    CabinScene s;
    size_t wisher = 0;
    int wished = -1;
};

TEST_F(CabinTapCarry, ATapOnASupplyLiftsACopyWhereItLiesWhichJudgesNothingUntilCarried) {
    const Vec2 tile = s.screenOf(s.panelItem(wished));
    tapScreen(tile);
    ASSERT_TRUE(lift().holding());
    GameObject* copy = lift().lifted();
    EXPECT_EQ(copy->get<CabinDragItem>()->itemID, wished);
    const Vec2 home = s.worldOf(tile);
    EXPECT_TRUE(near(copy->position(), {home.x, home.y, 0}, 0.01f));
    s.h().run(1);  // the finger is up, yet nothing is judged
    EXPECT_EQ(copies(), 1);
    EXPECT_EQ(s.cabin().score, 0);
    EXPECT_NE(s.world().find("LiftGlow"), nullptr);
}

TEST_F(CabinTapCarry, APullOutWhileACopyIsLiftedSendsThatOneBackAndDragsAsAlways) {
    const int other = wished == 0 ? 1 : wished - 1;
    tapScreen(s.screenOf(s.panelItem(other)));
    ASSERT_TRUE(lift().holding());
    s.carry(wished, s.passenger(wisher).position().xy());
    EXPECT_FALSE(lift().holding());
    s.letGo();
    EXPECT_EQ(s.cabin().score, 1);
    s.h().run(0.4);
    EXPECT_EQ(copies(), 0) << "the lifted one slid back and went";
}

TEST_F(CabinTapCarry, WithNoTapForEightSecondsTheCopySlidesBackAndGoes) {
    tapScreen(s.screenOf(s.panelItem(wished)));
    ASSERT_TRUE(lift().holding());
    s.h().run(TapCarry::kGiveUpSeconds - 0.1);
    EXPECT_TRUE(lift().holding());
    s.h().run(0.5);
    EXPECT_FALSE(lift().holding());
    EXPECT_EQ(copies(), 0);
    EXPECT_EQ(s.cabin().score, 0);
}

/// A wished supply scrolled out of sight: by taps the row brings it back by itself, soon after
/// the row is left alone; by drags the row stays where the child put it.
class CabinRowGlide : public ::testing::TestWithParam<bool> {};

TEST_P(CabinRowGlide, BringsAWishedSupplyBackIntoSightOnlyInTapMode) {
    const bool taps = GetParam();
    CabinScene s;
    if (taps) setTapToCarryForRun(s.world());
    s.playToWishes();
    s.runUntil([&] { return s.wishingPassenger() >= 0; });
    const int wished = s.item(static_cast<size_t>(s.wishingPassenger())).itemID;
    auto* row = s.pull().gameObject().get<ScrollRect>();
    const Vec2 screen = s.world().pointer().screenSize();
    auto inSight = [&] {
        const Rect view = screenRectOf(row->viewport ? *row->viewport : row->gameObject(), screen);
        const Rect tile = screenRectOf(s.panelItem(wished), screen);
        return tile.x >= view.x && tile.x + tile.w <= view.x + view.w;
    };
    const size_t count = s.cabin().spriteContent->childCount();
    row->setNormalizedPosition({wished < static_cast<int>(count) / 2 ? 1.0f : 0.0f, 0});
    s.h().frame();
    ASSERT_FALSE(inSight()) << "the row's far end hides supply " << wished;
    s.h().run(SupplyGlide::kIdleSeconds + 1.5);
    EXPECT_EQ(inSight(), taps);
}

INSTANTIATE_TEST_SUITE_P(Modes, CabinRowGlide, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Taps" : "Drags"; });

}  // namespace
}  // namespace aj::test

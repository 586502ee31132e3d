// Tap-to-carry in the cabin's supply panel, beyond what every station shares: the lifted copy
// lies where its supply is, a pull-out takes over from it, and the long wait lets it go. And the
// row's own glide to wished supplies, in both carrying modes.
#include <gtest/gtest.h>

#include <optional>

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

/// The row brings wished supplies into sight by itself in both carrying modes: a new wish's
/// supply at once, one the child scrolled away once the row is left alone.
class CabinRowGlide : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) setTapToCarryForRun(s.world());
        s.playToWishes();
    }
    ScrollRect& row() { return *s.pull().gameObject().get<ScrollRect>(); }
    bool inSight(int n) {
        const Vec2 screen = s.world().pointer().screenSize();
        const Rect view = screenRectOf(row().viewport ? *row().viewport : row().gameObject(), screen);
        const Rect tile = screenRectOf(s.panelItem(n), screen);
        return tile.x >= view.x && tile.x + tile.w <= view.x + view.w;
    }
    CabinScene s;
};

TEST_P(CabinRowGlide, EveryNewWishsSupplyIsInSightWithinASecond) {
    struct Check {
        size_t passenger;
        int item;
        double due;
    };
    std::optional<Check> pending;
    int opened[4] = {-1, -1, -1, -1};
    int checked = 0, offRow = 0;
    const double end = s.now() + 60;
    while (s.now() < end && checked < 8) {
        s.h().frame();
        for (size_t i = 0; i < 4; ++i) {
            const CabinPassengerItem& p = s.item(i);
            const int wish = p.timeLeft >= 0 ? p.itemID : -1;
            if (wish >= 0 && wish != opened[i]) {
                // The newest wish is the one glided to: an older one still being checked may give way.
                pending = Check{i, wish, s.now() + 1};
                offRow += inSight(wish) ? 0 : 1;
            }
            opened[i] = wish;
        }
        if (pending && s.now() >= pending->due) {
            const Check c = *pending;
            pending.reset();
            if (s.item(c.passenger).itemID != c.item) continue;  // over already
            EXPECT_TRUE(inSight(c.item)) << "supply " << c.item;
            ++checked;
        }
    }
    EXPECT_GE(checked, 8);
    EXPECT_GT(offRow, 2) << "some wishes began with their supply out of sight";
}

TEST_P(CabinRowGlide, ASupplyScrolledAwayComesBackOnceTheRowIsLeftAloneAndAFingerHoldsItStill) {
    s.runUntil([&] { return s.wishingPassenger() >= 0; });
    const auto wisher = static_cast<size_t>(s.wishingPassenger());
    const int wished = s.item(wisher).itemID;
    for (size_t i = 0; i < 4; ++i)  // the only wish, so it is the one to bring back
        if (i != wisher) s.item(i).timer = 1e6f;
    s.h().run(1);
    const size_t count = s.cabin().spriteContent->childCount();
    row().setNormalizedPosition({wished < static_cast<int>(count) / 2 ? 1.0f : 0.0f, 0});
    s.h().frame();
    ASSERT_FALSE(inSight(wished)) << "the row's far end hides supply " << wished;
    const Vec2 held = s.screenOf(s.panelItem(wished == 0 ? 18 : 0));
    s.pressScreen(held);  // a finger resting on the row
    s.h().run(SupplyGlide::kIdleSeconds + 1);
    EXPECT_FALSE(inSight(wished)) << "never under a finger";
    s.releaseScreen(held);
    s.h().run(SupplyGlide::kIdleSeconds - 0.2);
    EXPECT_FALSE(inSight(wished)) << "a moment to look first";
    s.h().run(1.5);
    EXPECT_TRUE(inSight(wished));
}

INSTANTIATE_TEST_SUITE_P(Modes, CabinRowGlide, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Taps" : "Drags"; });

}  // namespace
}  // namespace aj::test

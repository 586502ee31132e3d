/*
 * Checks that a switch is on when the settings hold exactly "1" or when it was turned on for the
 * run, and that the turn-on for the run reaches neither the settings nor the other switch.
 */
#include "shell/settings/corner_switch.h"

#include <gtest/gtest.h>

#include "platform/storage/settings.h"
#include "shell/settings/short_rounds.h"
#include "shell/settings/tap_to_carry_mode.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

TEST(CornerSwitch, OnlyAStoredOneTurnsShortRoundsOn) {
    const struct {
        const char* stored;  // nullptr: no such line
        bool on;
    } cases[] = {{nullptr, false}, {"1", true}, {"0", false}, {"2", false}, {"yes", false}};
    for (const auto& c : cases) {
        test::SceneHarness h;
        if (c.stored) h.world().system<Storage>().settings().setText(kShortRounds.key, c.stored);
        EXPECT_EQ(kShortRounds.on(h.world()), c.on) << (c.stored ? c.stored : "missing");
    }
}

TEST(CornerSwitch, ARunTurnsOnOnlyItsOwnSwitchAndStoresNothing) {
    test::SceneHarness h;
    Settings& s = h.world().system<Storage>().settings();
    kShortRounds.setForRun(h.world());
    EXPECT_TRUE(kShortRounds.on(h.world()));
    EXPECT_FALSE(kShortRounds.stored(h.world()));
    EXPECT_FALSE(tapToCarryOn(h.world())) << "the other switch stays as stored";
    // The fallback -9 is stored nowhere, so getting it back proves the key is still absent and not
    // merely 0.
    EXPECT_EQ(s.getInt(kShortRounds.key, -9), -9);

    setTapToCarryForRun(h.world());
    // Writes 0 under the key, as line two of the checks below shows, without undoing setForRun.
    kShortRounds.store(h.world(), false);
    EXPECT_TRUE(tapToCarryOn(h.world()));
    EXPECT_TRUE(kShortRounds.on(h.world())) << "a stored off leaves the run's own on";
    EXPECT_EQ(s.getInt(kShortRounds.key, -9), 0);
}

}  // namespace
}  // namespace aj

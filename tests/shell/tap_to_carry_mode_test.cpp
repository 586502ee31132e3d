/*
 * Checks how the tap-to-carry switch is read from the settings, where only the text "1" means on,
 * and how it can be turned on in two ways. An override for the run wins over the stored value and
 * leaves it as it was, while the switch itself writes the setting.
 */
#include "shell/settings/tap_to_carry_mode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/storage/settings.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

TEST(TapToCarryMode, OnlyAStoredOneTurnsItOn) {
    struct Case {
        const char* stored;  // nullptr: no such line
        bool on;
    };
    const Case cases[] = {{nullptr, false}, {"1", true}, {"0", false}, {"2", false}, {"-1", false}, {"yes", false}};
    for (const Case& c : cases) {
        test::SceneHarness h;
        if (c.stored) h.world().system<Storage>().settings().setText(kTapToCarryKey, c.stored);
        EXPECT_EQ(tapToCarryOn(h.world()), c.on) << (c.stored ? c.stored : "missing");
    }
}

TEST(TapToCarryMode, TheRunOverrideTurnsItOnWithoutStoringAndTheSwitchStores) {
    test::SceneHarness h;
    Settings& s = h.world().system<Storage>().settings();
    // A stored 0 shows that the override wins over it. The fallback of -9 below tells a value
    // still stored from one that is missing.
    s.setInt(kTapToCarryKey, 0);
    setTapToCarryForRun(h.world());
    EXPECT_TRUE(tapToCarryOn(h.world()));
    EXPECT_EQ(s.getInt(kTapToCarryKey, -9), 0);

    test::SceneHarness other;
    storeTapToCarry(other.world(), true);
    EXPECT_EQ(other.world().system<Storage>().settings().getInt(kTapToCarryKey, -9), 1);
    EXPECT_TRUE(tapToCarryOn(other.world()));
    storeTapToCarry(other.world(), false);
    EXPECT_FALSE(tapToCarryOn(other.world()));
}

}  // namespace
}  // namespace aj

/*
 * Checks the choice between the two frame rates as a table of signals and expected rates, with no
 * world or window.
 */
#include "app/frame_pacing.h"

#include <gtest/gtest.h>

namespace aj {
namespace {

TEST(FramePacing, AmbientMotionAloneRunsAtTheLowerRateAndAnythingElseAtTheFullOne) {
    struct Case {
        const char* what;
        PaceSignals signals;
        int rate;
    };
    // The signals are, in order, seconds since the last touch, share of the picture changed,
    // camera moving and new scene. Both limits belong to the ambient side: exactly
    // kQuietAfterSeconds with exactly kAmbientShare is still ambient, while 0.05 seconds less is
    // full rate.
    const Case cases[] = {
        {"clouds drifting, nobody touching", {5.0, 0.02, false, false}, kAmbientRate},
        {"nothing changed at all, nobody touching", {5.0, 0.0, false, false}, kAmbientRate},
        {"quiet for just the while", {kQuietAfterSeconds, kAmbientShare, false, false}, kAmbientRate},
        {"a touch just now", {0.0, 0.02, false, false}, kFullRate},
        {"a touch a moment ago", {kQuietAfterSeconds - 0.05, 0.02, false, false}, kFullRate},
        {"a big change on its own", {5.0, 0.3, false, false}, kFullRate},
        {"a whole repaint", {5.0, 1.0, false, false}, kFullRate},
        {"the camera moving over still art", {5.0, 0.02, true, false}, kFullRate},
        {"a new scene", {5.0, 0.02, false, true}, kFullRate},
        {"a touch while the camera moves over a new scene", {0.0, 1.0, true, true}, kFullRate},
    };
    for (const Case& c : cases) EXPECT_EQ(framesPerSecond(c.signals), c.rate) << c.what;
}

}  // namespace
}  // namespace aj

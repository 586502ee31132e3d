#pragma once
// The journey from the splash, played by the built-in player in the scene harness: how far a
// family gets from where the test set the statics, and what the progress file then holds.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "interaction/autoplay/autoplay.h"
#include "shell/progress/data.h"
#include "support/scene_harness.h"

namespace aj::test {

/// Plays until the player is done (at most 900 simulated seconds) and reads GamePrefs.dat.
inline std::optional<Data> playJourneyFromSplash(SceneHarness& h) {
    h.load("Splash");
    enableAutoplay(h.world());
    for (int f = 0; f < 900 * 60 && !autoplayFinished(h.world()); ++f) h.frame();
    EXPECT_TRUE(autoplayFinished(h.world())) << "the journey did not end within 900 s";
    std::ifstream in(h.dataDir() / "GamePrefs.dat", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto record = decodeData(bytes);
    EXPECT_TRUE(record.has_value()) << "the progress file does not read";
    return record;
}

}  // namespace aj::test

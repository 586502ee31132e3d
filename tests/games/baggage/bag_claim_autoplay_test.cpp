// The built-in player in the bag claim: through the pointer alone, one refused bag (the
// tutorial's, offered to the other passenger), every passenger served, back on the map.
#include <gtest/gtest.h>

#include <algorithm>

#include "bag_claim_support.h"
#include "interaction/autoplay/autoplay.h"

namespace aj::test {
namespace {

class BagClaimAutoplay : public ::testing::TestWithParam<uint64_t>, public BagClaimScene {
protected:
    BagClaimAutoplay() : BagClaimScene(GetParam()) {}
};

TEST_P(BagClaimAutoplay, PlaysToTheMapWithOneRefusedBag) {
    enableAutoplay(s.world());
    int refusedBeforeAnyClaim = -1;
    s.runUntil(
        [&] {
            if (refusedBeforeAnyClaim < 0 && game.charactersIndex == 1 && asking(0) && asking(1)) {
                const std::vector<int> n = s.soundNumbers();
                if (std::count(n.begin(), n.end(), 1) + std::count(n.begin(), n.end(), 2) == 1)
                    refusedBeforeAnyClaim = 1;
            }
            return s.world().currentScene() == "Level";
        },
        240);
    s.expectMapMarked(gameIndexOf(Station::BagClaim));
    const std::vector<int> sounds = s.soundNumbers();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 1) + std::count(sounds.begin(), sounds.end(), 2), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 3) + std::count(sounds.begin(), sounds.end(), 4), 6);
    EXPECT_EQ(refusedBeforeAnyClaim, 1) << "the refused bag comes first, while both first passengers wait";
}

INSTANTIATE_TEST_SUITE_P(Seeds, BagClaimAutoplay, ::testing::Values(3u, 7u, 11u));

}  // namespace
}  // namespace aj::test

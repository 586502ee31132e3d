#include "interaction/shuffle_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace aj {
namespace {

TEST(ShuffleListTest, EmptyAndSingleItemLists) {
    Random random(3);
    std::vector<int> none;
    EXPECT_TRUE(ShuffleManager::ShuffleList(none, random).empty());

    std::vector<std::string> one{"apple"};
    EXPECT_EQ(ShuffleManager::ShuffleList(one, random), std::vector<std::string>{"apple"});
    EXPECT_TRUE(one.empty());
}

TEST(ShuffleListTest, KeepsEveryItemOnceAndEmptiesTheInput) {
    Random random(11);
    std::vector<int> input{4, 4, 7, 1, 9, 2};
    const std::vector<int> before = input;
    std::vector<int> out = ShuffleManager::ShuffleList(input, random);
    EXPECT_TRUE(input.empty());
    std::sort(out.begin(), out.end());
    std::vector<int> sorted = before;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(out, sorted);
}

// Every ordering of four items comes up about equally often. The seeds are fixed, so the
// statistic is the same on every run; the bound is the 0.1% point of chi-square with 23 degrees
// of freedom, which a biased draw (say, one that never moves the last item first) overshoots
// by far.
TEST(ShuffleListTest, EveryPermutationIsReachedWithEqualFrequency) {
    constexpr int kPerSeed = 6000;
    constexpr uint64_t kSeeds[] = {1, 2, 3, 4};
    std::map<std::vector<char>, int> seen;
    for (uint64_t seed : kSeeds) {
        Random random(seed);
        for (int i = 0; i < kPerSeed; ++i) {
            std::vector<char> items{'a', 'b', 'c', 'd'};
            ++seen[ShuffleManager::ShuffleList(items, random)];
        }
    }
    ASSERT_EQ(seen.size(), 24u);
    const double expected = kPerSeed * std::size(kSeeds) / 24.0;
    double chi2 = 0;
    for (const auto& [order, count] : seen) chi2 += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chi2, 49.73);
}

}  // namespace
}  // namespace aj

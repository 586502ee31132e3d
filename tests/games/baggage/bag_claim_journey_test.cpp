// The built-in player's journey through the bag claim: with the first seven stations played in
// this run and the eighth unlocked, it plays the bag claim from the map, comes back, and the
// progress file then opens the last station.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "bag_claim_support.h"
#include "interaction/autoplay/autoplay.h"
#include "shell/progress/data.h"

namespace aj::test {
namespace {

std::vector<uint8_t> readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BagClaimJourney, FromTheMapThePlayerPlaysTheBagClaimAndTheFileThenOpensTheLastStation) {
    freshRun(0);
    LevelManager::showmic = false;
    SceneHarness h;
    const int claim = gameIndexOf(Station::BagClaim);
    Data progress = Data::firstStart();
    for (int i = 0; i <= claim; ++i) progress.gameUnlocked[static_cast<size_t>(i)] = true;
    const std::vector<uint8_t> bytes = encodeData(progress);
    std::ofstream(h.dataDir() / "GamePrefs.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    h.load("Level");
    h.frame();
    auto* checker = h.get("Checker").get<LevelChecker>();
    for (int i = 0; i < claim; ++i) checker->played[static_cast<size_t>(i)] = true;
    enableAutoplay(h.world());
    bool enteredClaim = false;
    for (int f = 0; f < 600 * 60 && !autoplayFinished(h.world()); ++f) {
        h.frame();
        enteredClaim = enteredClaim || h.world().currentScene() == sceneOf(Station::BagClaim);
    }
    ASSERT_TRUE(autoplayFinished(h.world()));
    EXPECT_TRUE(enteredClaim);
    EXPECT_TRUE(checker->played[static_cast<size_t>(claim)]);

    const auto record = decodeData(readFile(h.dataDir() / "GamePrefs.dat"));
    ASSERT_TRUE(record.has_value());
    EXPECT_TRUE(record->gameUnlocked[static_cast<size_t>(gameIndexOf(Station::LostAndFound))])
        << "the bag claim was played to its end";
}

}  // namespace
}  // namespace aj::test

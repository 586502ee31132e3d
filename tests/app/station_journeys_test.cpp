// The built-in player's journey through the real scenes, every game with every component: from a
// fresh start on the splash past each group of stations, and from the map through the bag claim.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "games/baggage/security_check_game_manager.h"
#include "games/baggage/weight_check_game_manager.h"
#include "games/counter/counter_support.h"
#include "interaction/autoplay/autoplay.h"
#include "shell/flow/stations.h"
#include "shell/progress/data.h"
#include "support/journey_run.h"
#include "support/shipped_players.h"

namespace aj::test {
namespace {

/// A first start: each harness's world starts its journey fresh.
void freshStart() { registerShippedPlayers(); }

TEST(CounterAutoplayJourney, FromAFreshStartItPlaysTheFirstTwoStationsAndTheFileUnlocksThree) {
    freshStart();
    SceneHarness h;
    const auto record = playJourneyFromSplash(h);
    ASSERT_TRUE(record.has_value());
    // Stations further on may have players of their own: the player goes on as far as they reach.
    for (int game = 0; game <= 2; ++game) EXPECT_TRUE(record->gameUnlocked[static_cast<size_t>(game)]) << game;
}

TEST(WeightAutoplayJourney, FromAFreshStartThePlayerGetsPastTheWeightCheck) {
    freshStart();
    SceneHarness h;
    const auto record = playJourneyFromSplash(h);
    ASSERT_TRUE(record.has_value());
    for (int game = 0; game <= gameIndexOf(Station::SecurityCheck); ++game)
        EXPECT_TRUE(record->gameUnlocked[static_cast<size_t>(game)]) << kStations[game].title;
}

TEST(SecurityAutoplayJourney, FromAFreshStartThePlayerGoesOnPastTheSecurityCheck) {
    freshStart();
    SceneHarness h;
    const auto record = playJourneyFromSplash(h);
    ASSERT_TRUE(record.has_value());
    EXPECT_TRUE(record->gameUnlocked[static_cast<size_t>(gameIndexOf(Station::BoardingGate))])
        << "the security check was played to its end";
}

TEST(GateAutoplayJourney, FromAFreshStartThePlayerGoesOnPastTheGateAndTheLanding) {
    freshStart();
    SceneHarness h;
    const auto record = playJourneyFromSplash(h);
    ASSERT_TRUE(record.has_value());
    for (Station s : {Station::BoardingGate, Station::PlaneLanding, Station::PlaneCabin})
        EXPECT_TRUE(record->gameUnlocked[static_cast<size_t>(gameIndexOf(s))]) << gameIndexOf(s);
}

TEST(CabinAutoplayJourney, FromAFreshStartTheCabinIsPlayedAndTheBagClaimOpens) {
    freshStart();
    SceneHarness h;
    const auto record = playJourneyFromSplash(h);
    ASSERT_TRUE(record.has_value());
    for (int game = 0; game <= gameIndexOf(Station::BagClaim); ++game)
        EXPECT_TRUE(record->gameUnlocked[static_cast<size_t>(game)]) << game;
}

std::vector<uint8_t> readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// With the first seven stations played in this run and the eighth unlocked, the player plays the
// bag claim from the map, comes back, and the progress file then opens the last station.
TEST(BagClaimJourney, FromTheMapThePlayerPlaysTheBagClaimAndTheFileThenOpensTheLastStation) {
    freshStart();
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

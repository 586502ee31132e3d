// A boarding-gate scene that lacks a part the game moves: the load names it once, and the game
// still plays to its end instead of failing when it reaches that part.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "games/flight/gate_game_manager.h"
#include "games/station_scene.h"
#include "interaction/autoplay/autoplay.h"
#include "shell/flow/stations.h"

namespace aj::test {
namespace {

// Looks among the direct children only and hands back a pointer into the array itself, so an edit
// through it changes the scene that gets written out; null when no child has the name.
nlohmann::json* childNamed(nlohmann::json& o, const std::string& name) {
    for (auto& c : o["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

TEST(GateParts, APassengerWithoutItsLookAfterTheGateIsNamedAtLoadAndTheGameStillEnds) {
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(buildAssetsDir() / "scenes" / "gate.json"));
    nlohmann::json* passengers = nullptr;
    for (auto& o : scene["objects"])
        if (o.value("name", "") == "Passengers") passengers = &o;
    ASSERT_NE(passengers, nullptr);
    nlohmann::json* figure = childNamed(*childNamed(*passengers, "P2"), "2");
    ASSERT_NE(figure, nullptr);
    // With exactly four children, index 3 is the last, so erasing it leaves children 0 to 2 at
    // their old indexes.
    ASSERT_EQ((*figure)["children"].size(), 4u);
    (*figure)["children"].erase(3);  // the look after the gate

    SceneHarness h;
    const auto file = h.dataDir() / "gate_without_a_look.json";
    // The temporary stream closes at the end of this statement, so the whole file is written
    // before the load opens it.
    std::ofstream(file) << scene.dump();
    h.expectLog("missing role");
    enteredFromTheMap(h.world(), gameIndexOf(Station::BoardingGate));
    ASSERT_FALSE(h.world().loadFileNow(file, sceneOf(Station::BoardingGate)).has_value());

    int lines = 0;
    for (const std::string& line : log().lines()) {
        if (line.find("missing role") == std::string::npos) continue;
        ++lines;
        EXPECT_NE(line.find("'look after the gate' (child 3) of 'Passengers/P2/2'"), std::string::npos) << line;
        EXPECT_NE(line.find("gate_without_a_look.json"), std::string::npos) << line;
        EXPECT_NE(line.find("GateGameManager.characters"), std::string::npos) << line;
    }
    EXPECT_EQ(lines, 1);

    enableAutoplay(h.world());
    // The cap of 7200 frames is 120 s at 60 frames a second; the loop stops early at the map, and
    // the check after it tells which of the two ended it.
    for (int f = 0; f < 120 * 60 && h.world().currentScene() != "Level"; ++f) h.frame();
    EXPECT_EQ(h.world().currentScene(), "Level") << "every passenger went through, the one without its look too";
}

}  // namespace
}  // namespace aj::test

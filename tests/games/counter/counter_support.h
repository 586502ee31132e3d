#pragma once
// What the counter-game tests share: a counter game's scene in a fresh run, its tutorial not yet
// shown, on what every game's tests share.
#include <cstdint>
#include <string>

#include "games/counter/check_in_game_manager.h"
#include "games/counter/lost_found_game_manager.h"
#include "games/counter/passport_matching_game_manager.h"
#include "games/station_scene.h"

namespace aj::test {

class CounterScene : public StationScene {
public:
    CounterScene(const std::string& scene, int gameIndex, uint64_t seed = 7)
        : StationScene(scene, gameIndex, seed) {}
};

}  // namespace aj::test

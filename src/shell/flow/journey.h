#pragma once
// What one run of the app carries from scene to scene: the station entered, whether its game was
// just finished, the level map's intro and position, and the tutorial hands already shown. A
// system of the world, so a new world (a restart of the app, every test) starts a fresh journey;
// only the unlock record and the switches outlive it, on disk.
#include <cstdint>
#include <unordered_map>

#include "platform/core/component_class.h"
#include "platform/core/system.h"
#include "platform/core/world.h"

namespace aj {

/// The journey's values, apart from the world they belong to (a test readies one with them).
struct JourneyState {
    /// Set by a mini-game as it ends, before it loads "Level"; cleared once the map has acted on it.
    bool levelComp = false;
    /// Game index of the last station entered.
    int gameIndex = 0;
    /// The level map's intro has run.
    bool showmic = false;
    /// Camera x to restore when the level map opens.
    float xPos = 0;
    /// Whether a game class has shown its tutorial hand, by class number (tutoDoneOf<Game>).
    std::unordered_map<uint32_t, bool> tutoDone;
};

class Journey final : public System, public JourneyState {
public:
    explicit Journey(World&) {}
    Journey& operator=(const JourneyState& s) {
        static_cast<JourneyState&>(*this) = s;
        return *this;
    }

    /// How a mini-game's ending tells the shell that the station entered is done.
    void stationFinished() { levelComp = true; }
    /// "Start again": back to the first station with the map at its start. The intro and the
    /// tutorials have been seen in this run and stay so.
    void startAgain() {
        levelComp = false;
        gameIndex = 0;
        xPos = 0;
    }
};

inline Journey& journeyOf(World& w) { return w.system<Journey>(); }

/// The tutorial flag of game class `Game` in this run.
template <class Game>
bool& tutoDoneOf(World& w) {
    return journeyOf(w).tutoDone[classId<Game>()];
}

}  // namespace aj

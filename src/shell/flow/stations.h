#pragma once
// The nine stations of the journey, in their fixed order. A station's game index is its place
// here: station "i" on the level map, entry i of the unlock and played records, and the scene
// below. The shell, the built-in player and the tests all read this one table.
#include <string_view>

namespace aj {

enum class Station : int {
    CheckIn,
    PassportControl,
    WeightCheck,
    SecurityCheck,
    BoardingGate,
    PlaneLanding,
    PlaneCabin,
    BagClaim,
    LostAndFound,
};

struct StationInfo {
    Station station;
    const char* scene;  ///< the mini-game's scene in the scene list
    const char* title;  ///< for logs and test names
};

inline constexpr int kGameCount = 9;
inline constexpr StationInfo kStations[kGameCount] = {
    {Station::CheckIn, "Check in", "check-in counter"},
    {Station::PassportControl, "Passport Check Scene", "passport control"},
    {Station::WeightCheck, "Weight Check Scene", "weight check"},
    {Station::SecurityCheck, "Security Check Scene", "security check"},
    {Station::BoardingGate, "Gate Scene", "boarding gate"},
    {Station::PlaneLanding, "PlaneLanding", "plane landing"},
    {Station::PlaneCabin, "PlaneCabin", "plane cabin"},
    {Station::BagClaim, "Bag Claim Check Scene", "bag claim"},
    {Station::LostAndFound, "Lost Found Scene", "lost and found"},
};

constexpr int gameIndexOf(Station s) { return static_cast<int>(s); }
constexpr const StationInfo& stationInfo(Station s) { return kStations[gameIndexOf(s)]; }
constexpr const char* sceneOf(Station s) { return stationInfo(s).scene; }
/// The station whose mini-game is `scene`; none for the shell's own scenes.
constexpr const StationInfo* stationOfScene(std::string_view scene) {
    for (const StationInfo& s : kStations)
        if (scene == s.scene) return &s;
    return nullptr;
}

static_assert([] {
    for (int i = 0; i < kGameCount; ++i)
        if (gameIndexOf(kStations[i].station) != i) return false;
    return true;
}());

}  // namespace aj

#pragma once
// Where the online extras may go, from the settings file (set with --service, --probe and
// --probe-marker). Any of them empty: the extras stay hidden and nothing touches the network.
#include <string>

namespace aj {

class World;

struct OnlineSettings {
    static constexpr const char* kServiceKey = "MoreGamesService";
    static constexpr const char* kProbeKey = "ProbePage";
    static constexpr const char* kMarkerKey = "ProbeMarker";
    static constexpr const char* kCatalogPath = "/more_games/more.php";

    std::string service;  ///< scheme and host of the more-games service, e.g. http://127.0.0.1:8080
    std::string probe;    ///< the page whose first 80 characters show the network is there
    std::string marker;   ///< text expected within them

    bool complete() const { return !service.empty() && !probe.empty() && !marker.empty(); }
    std::string catalogAddress() const;

    static OnlineSettings read(World& world);
};

}  // namespace aj

/*
 * Reads the online settings from storage and builds the catalog address from them.
 */
#include "online/online_settings.h"

#include "platform/core/world.h"
#include "platform/storage/storage.h"

namespace aj {

std::string OnlineSettings::catalogAddress() const {
    // Trailing slashes go because kCatalogPath starts with one: "host//" gives
    // "host/more_games/more.php".
    std::string base = service;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + kCatalogPath;
}

OnlineSettings OnlineSettings::read(World& world) {
    const Settings& s = world.system<Storage>().settings();
    return {s.getText(kServiceKey), s.getText(kProbeKey), s.getText(kMarkerKey)};
}

}  // namespace aj

/*
 * Adds the online components to the registry, each under a text name equal to its class name.
 */
#include "online/online_types.h"

#include "online/fbs.h"
#include "online/more_games_checker.h"
#include "online/more_games_entry.h"
#include "platform/core/registry.h"

namespace aj {

void registerOnlineTypes(Registry& r) {
    r.add<MoreGamesChecker>("MoreGamesChecker");
    r.add<FBS>("FBS");
    r.add<MoreGamesEntry>("MoreGamesEntry");
}

}  // namespace aj

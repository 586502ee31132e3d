#include "online/online_types.h"

#include "online/fbs.h"
#include "online/more_games_checker.h"
#include "platform/core/registry.h"

namespace aj {

void registerOnlineTypes(Registry& r) {
    r.add<MoreGamesChecker>("MoreGamesChecker");
    r.add<FBS>("FBS");
}

}  // namespace aj

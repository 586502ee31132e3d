#include "games/counter/counter_types.h"

#include "games/counter/check_in_game_manager.h"
#include "games/counter/counter_autoplay.h"
#include "games/counter/lost_found_game_manager.h"
#include "games/counter/passport_matching_game_manager.h"
#include "platform/core/registry.h"

namespace aj {

namespace {
// The player's strategies are one table for the whole process, so they are entered once at
// start-up rather than with every registry: a caller that removed them keeps them removed.
const bool kAutoplayRegistered = (registerCounterAutoplay(), true);
}  // namespace

void registerCounterTypes(Registry& r) {
    (void)kAutoplayRegistered;
    r.add<CheckInGameManager>("CheckInGameManager");
    r.add<PassportMatchingGameManager>("PassportMatchingGameManager");
    r.add<LostFoundGameManager>("LostFoundGameManager");
}

}  // namespace aj

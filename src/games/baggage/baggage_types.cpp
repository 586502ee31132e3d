#include "games/baggage/baggage_types.h"

#include "games/baggage/bag_claim_autoplay.h"
#include "games/baggage/bag_claim_game_manager.h"
#include "games/baggage/security_autoplay.h"
#include "games/baggage/security_check_game_manager.h"
#include "games/baggage/weight.h"
#include "games/baggage/weight_autoplay.h"
#include "games/baggage/weight_check_game_manager.h"
#include "platform/core/registry.h"

namespace aj {

namespace {
// The player's strategies are one table for the whole process, so they are entered once at
// start-up rather than with every registry: a caller that removed them keeps them removed.
const bool kAutoplayRegistered =
    (registerSecurityAutoplay(), registerWeightAutoplay(), registerBagClaimAutoplay(), true);
}  // namespace

void registerBaggageTypes(Registry& r) {
    (void)kAutoplayRegistered;
    r.add<BagClaimGameManager>("BagClaimGameManager");
    r.add<SecurityCheckGameManager>("SecurityCheckGameManager");
    r.add<Weight>("Weight");
    r.add<WeightCheckGameManager>("WeightCheckGameManager");
}

}  // namespace aj

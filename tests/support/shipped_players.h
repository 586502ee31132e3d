#pragma once
// The built-in player's strategies as the program enters them (other tests of this program
// replace them with their own), entered again.
#include "games/baggage/bag_claim_autoplay.h"
#include "games/baggage/security_autoplay.h"
#include "games/baggage/weight_autoplay.h"
#include "games/counter/counter_autoplay.h"
#include "games/flight/cabin/cabin_autoplay.h"
#include "games/flight/gate_autoplay.h"
#include "games/flight/plane_landing_autoplay.h"

namespace aj::test {

inline void registerShippedPlayers() {
    registerCounterAutoplay();
    registerWeightAutoplay();
    registerSecurityAutoplay();
    registerBagClaimAutoplay();
    registerGateAutoplay();
    registerPlaneLandingAutoplay();
    registerCabinAutoplay();
}

}  // namespace aj::test

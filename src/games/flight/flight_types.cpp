#include "games/flight/flight_types.h"

#include "games/flight/airplane_landing_game_manager.h"
#include "games/flight/baloon_game_manager.h"
#include "games/flight/extras_autoplay.h"
#include "games/flight/plane_landing_autoplay.h"
#include "games/flight/plane_landing_manager.h"
#include "games/flight/question_manager.h"
#include "platform/core/registry.h"

namespace aj {

namespace {
// The player's strategies are one table for the whole process, entered once at start-up.
const bool kLandingAutoplayRegistered = (registerPlaneLandingAutoplay(), registerExtrasAutoplay(), true);
}  // namespace

void registerFlightTypes(Registry& r) {
    (void)kLandingAutoplayRegistered;
    r.add<PlaneLandingManager>("PlaneLandingManager");
    r.add<BaloonGameManager>("BaloonGameManager");
    r.add<QuestionManager>("QuestionManager");
    r.add<AirplaneLandingGameManager>("AirplaneLandingGameManager");
}

}  // namespace aj

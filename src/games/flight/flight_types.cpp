/*
 * Makes the flight controllers known to a type registry and the built-in player's strategies known
 * to the autoplay table. The two happen at different times: the strategies are entered while this
 * file's constants are initialised, the types when registerFlightTypes is called with a registry.
 * Calling it again for another registry adds the types there without entering the strategies
 * twice.
 */
#include "games/flight/flight_types.h"

#include "games/flight/airplane_landing_game_manager.h"
#include "games/flight/baloon_game_manager.h"
#include "games/flight/cabin/cabin_autoplay.h"
#include "games/flight/cabin/cabin_drag_item.h"
#include "games/flight/cabin/cabin_passenger_item.h"
#include "games/flight/cabin/cabin_wish_hint.h"
#include "games/flight/cabin/plane_cabin_manager.h"
#include "games/flight/cabin/scroll_drag_controller.h"
#include "games/flight/cabin/scroll_drag_drop.h"
#include "games/flight/extras_autoplay.h"
#include "games/flight/gate_autoplay.h"
#include "games/flight/gate_game_manager.h"
#include "games/flight/plane_landing_autoplay.h"
#include "games/flight/plane_landing_manager.h"
#include "games/flight/question_manager.h"
#include "platform/core/registry.h"

namespace aj {

namespace {
// The player's strategies are one table for the whole process, entered once at start-up.
const bool kLandingAutoplayRegistered = (registerPlaneLandingAutoplay(), registerExtrasAutoplay(), true);
// The comma expression runs the registration for its side effect and yields true, which gives a
// namespace-scope constant something to hold.
const bool kCabinAutoplayRegistered = (registerCabinAutoplay(), true);
const bool kGateAutoplayRegistered = (registerGateAutoplay(), true);
}  // namespace

void registerFlightTypes(Registry& r) {
    (void)kLandingAutoplayRegistered;
    (void)kCabinAutoplayRegistered;
    (void)kGateAutoplayRegistered;
    // The names are literals of their own: renaming a class leaves its registered name as it was.
    r.add<GateGameManager>("GateGameManager");
    r.add<PlaneLandingManager>("PlaneLandingManager");
    r.add<BaloonGameManager>("BaloonGameManager");
    r.add<QuestionManager>("QuestionManager");
    r.add<AirplaneLandingGameManager>("AirplaneLandingGameManager");
    r.add<PlaneCabinManager>("PlaneCabinManager");
    r.add<CabinPassengerItem>("CabinPassengerItem");
    r.add<ScrollDragController>("ScrollDragController");
    r.add<ScrollDragDrop>("ScrollDragDrop");
    r.add<CabinDragItem>("CabinDragItem");
    r.add<CabinWishHint>("CabinWishHint");
}

}  // namespace aj

/*
 * Fills one registry by passing it through the registration function of each part of the game in
 * turn. The game and the scene fuzzer both call this, so a type added to one of these groups
 * reaches both.
 */
#include "app/game_types.h"

#include "games/baggage/baggage_types.h"
#include "games/counter/counter_types.h"
#include "games/flight/flight_types.h"
#include "interaction/interaction_types.h"
#include "online/online_types.h"
#include "platform/platform_types.h"
#include "shell/presentation/presentation_types.h"
#include "shell/shell_types.h"

namespace aj {

void registerGameTypes(Registry& r) {
    registerPlatformTypes(r);
    registerShellTypes(r);
    registerPresentationTypes(r);
    registerInteractionTypes(r);
    registerCounterTypes(r);
    registerBaggageTypes(r);
    registerFlightTypes(r);
    registerOnlineTypes(r);
}

}  // namespace aj

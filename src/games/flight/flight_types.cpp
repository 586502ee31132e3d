#include "games/flight/flight_types.h"

#include "games/flight/plane_landing_manager.h"
#include "platform/core/registry.h"

namespace aj {

void registerFlightTypes(Registry& r) {
    r.add<PlaneLandingManager>("PlaneLandingManager");
}

}  // namespace aj

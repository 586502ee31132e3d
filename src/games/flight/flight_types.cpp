#include "games/flight/flight_types.h"

#include "platform/core/registry.h"

namespace aj {

void registerFlightTypes(Registry& r) {
    (void)r;
}

}  // namespace aj

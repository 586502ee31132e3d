#include "games/baggage/baggage_types.h"

#include "platform/core/registry.h"

namespace aj {

void registerBaggageTypes(Registry& r) {
    (void)r;
}

}  // namespace aj

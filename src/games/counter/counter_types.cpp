#include "games/counter/counter_types.h"

namespace aj {

void registerCounterTypes(Registry&) {}

}  // namespace aj

#include "interaction/interaction_types.h"

namespace aj {

void registerInteractionTypes(Registry&) {}

}  // namespace aj

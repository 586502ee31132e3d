#pragma once
// The component types up to the interaction layer, which each game's test program registers
// before its game's.
#include "interaction/interaction_types.h"
#include "support/types_up_to_shell.h"

namespace aj::test {

inline void registerTypesUpToInteraction(Registry& r) {
    registerTypesUpToShell(r);
    registerInteractionTypes(r);
}

}  // namespace aj::test

#pragma once
// Every component type of the game, registered once for all benchmarks of a program.
#include "app/game_types.h"
#include "platform/core/registry.h"

namespace aj::bench {

inline const Registry& gameRegistry() {
    static const Registry r = [] {
        Registry reg;
        registerGameTypes(reg);
        return reg;
    }();
    return r;
}

}  // namespace aj::bench

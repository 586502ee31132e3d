// Every component type of the game: for tests that load the real scenes (the menu with its
// online extras, the stations).
#include "app/game_types.h"
#include "support/scene_harness.h"

namespace aj::test {
void registerLayerTypes(Registry& r) { registerGameTypes(r); }
}  // namespace aj::test

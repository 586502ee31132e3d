// Every component type of the game and the build's scenes as they are: for the program's tests,
// which play the real scenes (the menu with its online extras, the stations).
#include "app/game_types.h"
#include "support/scene_harness.h"

namespace aj::test {
void registerLayerTypes(Registry& r) { registerGameTypes(r); }
void useLayerScenes(SceneList&) {}
}  // namespace aj::test

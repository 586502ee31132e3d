// The component types platform tests may name: the runtime's own.
#include "platform/platform_types.h"
#include "support/scene_harness.h"

namespace aj::test {
void registerLayerTypes(Registry& r) { registerPlatformTypes(r); }
void useLayerScenes(SceneList&) {}
}  // namespace aj::test

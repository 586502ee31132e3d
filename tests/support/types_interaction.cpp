// The component types interaction tests may name: the interaction layer's and those below.
#include "interaction/interaction_types.h"
#include "platform/platform_types.h"
#include "shell/presentation/presentation_types.h"
#include "shell/shell_types.h"
#include "support/scene_harness.h"

namespace aj::test {
void registerLayerTypes(Registry& r) {
    registerPlatformTypes(r);
    registerShellTypes(r);
    registerPresentationTypes(r);
    registerInteractionTypes(r);
}
}  // namespace aj::test

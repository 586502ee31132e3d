// The component types interaction tests may name: the interaction layer's and those below; the
// scenes above them are stand-ins.
#include "interaction/interaction_types.h"
#include "platform/platform_types.h"
#include "shell/presentation/presentation_types.h"
#include "shell/shell_types.h"
#include "support/stand_ins.h"

namespace aj::test {
void registerLayerTypes(Registry& r) {
    registerPlatformTypes(r);
    registerShellTypes(r);
    registerPresentationTypes(r);
    registerInteractionTypes(r);
}
void useLayerScenes(SceneList& scenes) { useStandIns(scenes); }
}  // namespace aj::test

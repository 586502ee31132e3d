// The component types the online extras' tests may name: theirs, the shell's and the runtime's;
// the scenes above them are stand-ins.
#include "online/online_types.h"
#include "platform/platform_types.h"
#include "shell/presentation/presentation_types.h"
#include "shell/shell_types.h"
#include "support/stand_ins.h"

namespace aj::test {
void registerLayerTypes(Registry& r) {
    registerPlatformTypes(r);
    registerShellTypes(r);
    registerPresentationTypes(r);
    registerOnlineTypes(r);
}
void useLayerScenes(SceneList& scenes) { useStandIns(scenes); }
}  // namespace aj::test

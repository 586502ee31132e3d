// The component types the online extras' tests may name: theirs, the shell's and the runtime's;
// the scenes above them are stand-ins.
#include "online/online_types.h"
#include "support/stand_ins.h"
#include "support/types_up_to_shell.h"

namespace aj::test {
void registerLayerTypes(Registry& r) {
    registerTypesUpToShell(r);
    registerOnlineTypes(r);
}
void useLayerScenes(SceneList& scenes) { useStandIns(scenes); }
}  // namespace aj::test

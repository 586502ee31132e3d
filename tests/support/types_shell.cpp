// The component types shell tests may name: the shell's and the runtime's; the scenes above them
// are stand-ins.
#include "support/stand_ins.h"
#include "support/types_up_to_shell.h"

namespace aj::test {
void registerLayerTypes(Registry& r) { registerTypesUpToShell(r); }
void useLayerScenes(SceneList& scenes) { useStandIns(scenes); }
}  // namespace aj::test

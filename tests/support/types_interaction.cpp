// The component types interaction tests may name: the interaction layer's and those below; the
// scenes above them are stand-ins.
#include "support/stand_ins.h"
#include "support/types_up_to_interaction.h"

namespace aj::test {
void registerLayerTypes(Registry& r) { registerTypesUpToInteraction(r); }
void useLayerScenes(SceneList& scenes) { useStandIns(scenes); }
}  // namespace aj::test

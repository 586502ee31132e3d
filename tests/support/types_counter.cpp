// The component types the counter games' tests may name: theirs and those of the layers below;
// the other games' stations, the splash and the menu are stand-ins.
#include "games/counter/counter_types.h"
#include "support/stand_ins.h"
#include "support/types_up_to_interaction.h"

namespace aj::test {
void registerLayerTypes(Registry& r) {
    registerTypesUpToInteraction(r);
    registerCounterTypes(r);
}
void useLayerScenes(SceneList& scenes) {
    useStandIns(scenes, {Station::CheckIn, Station::PassportControl, Station::LostAndFound});
}
}  // namespace aj::test

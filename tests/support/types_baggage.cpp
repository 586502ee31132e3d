// The component types the baggage games' tests may name: theirs and those of the layers below;
// the other games' stations, the splash and the menu are stand-ins.
#include "games/baggage/baggage_types.h"
#include "support/stand_ins.h"
#include "support/types_up_to_interaction.h"

namespace aj::test {
void registerLayerTypes(Registry& r) {
    registerTypesUpToInteraction(r);
    registerBaggageTypes(r);
}
void useLayerScenes(SceneList& scenes) {
    useStandIns(scenes, {Station::WeightCheck, Station::SecurityCheck, Station::BagClaim});
}
}  // namespace aj::test

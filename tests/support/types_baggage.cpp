// The component types the baggage games' tests may name: theirs and those of the layers below;
// the other games' stations, the splash and the menu are stand-ins.
#include "games/baggage/baggage_types.h"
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
    registerBaggageTypes(r);
}
void useLayerScenes(SceneList& scenes) {
    useStandIns(scenes, {Station::WeightCheck, Station::SecurityCheck, Station::BagClaim});
}
}  // namespace aj::test

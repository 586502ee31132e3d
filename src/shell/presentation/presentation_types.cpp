/*
 * Adds three classes to the registry passed in, each under a string equal to its C++ class name. A
 * renamed class needs its string considered separately.
 */
#include "shell/presentation/presentation_types.h"

#include "platform/core/registry.h"
#include "shell/presentation/fade_in_out_script.h"
#include "shell/presentation/game_complete_canvas_controller.h"
#include "shell/presentation/ui_elements_animation_positions.h"

namespace aj {

void registerPresentationTypes(Registry& r) {
    r.add<FadeInOutScript>("FadeInOutScript");
    r.add<GameCompleteCanvasController>("GameCompleteCanvasController");
    r.add<UIElementsAnimationPositions>("UIElementsAnimationPositions");
}

}  // namespace aj

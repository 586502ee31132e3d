#pragma once
// A finger's tap on a UI control: pressed and released at the middle of its rect on the screen,
// one frame each, so the UI sees it as it sees a child's.
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "support/scene_harness.h"

namespace aj::test {

inline void tapUi(SceneHarness& h, const GameObject& control) {
    Pointer& p = h.world().pointer();
    const Vec2 at = screenRectOf(control, p.screenSize()).center();
    p.press(at);
    h.frame();
    p.release(at);
    h.frame();
}

/// The control found by its path in the scene.
inline void tapUi(SceneHarness& h, const std::string& control) { tapUi(h, h.get(control)); }

}  // namespace aj::test

#pragma once
// Base of a component whose subtree the world's drawing pass leaves alone, because another pass
// draws it in screen space (the UI canvas). The world keeps a list of them, so neither pass has
// to ask every object whether it holds one.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/system.h"

namespace aj {

class ScreenSpaceRoot : public Component {
public:
    /// Joins the world's list (a subclass overriding these calls them).
    void awake() override;
    void onDestroy() override;
};

/// Every awake screen-space root of a world, in no particular order.
class ScreenSpaceRoots final : public System {
public:
    explicit ScreenSpaceRoots(World&) {}
    std::vector<ScreenSpaceRoot*> list;
};

}  // namespace aj

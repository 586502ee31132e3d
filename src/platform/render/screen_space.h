#pragma once
// Base of a component whose subtree the world's drawing pass leaves alone, because another pass
// draws it in screen space (the UI canvas).
#include "platform/core/component.h"

namespace aj {

class ScreenSpaceRoot : public Component {};

}  // namespace aj

/*
 * Each root enters its world's shared list on awake and leaves it on destroy, if that list exists.
 */
#include "platform/render/screen_space.h"

#include <algorithm>

#include "platform/core/world.h"

namespace aj {

void ScreenSpaceRoot::awake() { world().system<ScreenSpaceRoots>().list.push_back(this); }

void ScreenSpaceRoot::onDestroy() {
    if (auto* roots = world().findSystem<ScreenSpaceRoots>()) std::erase(roots->list, this);
}

}  // namespace aj

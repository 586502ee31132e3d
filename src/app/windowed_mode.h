#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/options.h"

namespace aj {

class World;

/// Loads the start scene with `loadScene`, opens the window (GPU renderer where there is a GPU,
/// else software) while the first frame's pictures are read, and runs the game until the window
/// closes. Without a display it says so in one line and returns non-zero. With AJ_EXIT_AFTER_FIRST_FRAME=1 in the environment it exits
/// right after the first frame is presented (start-up benchmarks).
int runWindowed(World& world, const Options& options, const std::function<std::optional<std::string>()>& loadScene);

}  // namespace aj

#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/options.h"

namespace aj {

class World;

/// Opens the window (GPU renderer, software fallback), then loads the start scene with
/// `loadScene` and runs the game until the window closes. Without a display it says so in one
/// line and returns non-zero. With AJ_EXIT_AFTER_FIRST_FRAME=1 in the environment it exits
/// right after the first frame is presented (start-up benchmarks).
int runWindowed(World& world, const Options& options, const std::function<std::optional<std::string>()>& loadScene);

}  // namespace aj

#pragma once
#include "app/options.h"

namespace aj {

class World;

/// Steps the world at 60 Hz up to options.at seconds, renders that frame offscreen with the
/// software renderer and writes options.screenshot as PNG. No display needed. Exit code.
int runScreenshot(World& world, const Options& options);

}  // namespace aj

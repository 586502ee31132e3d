#pragma once
#include "app/options.h"

namespace aj {

/// Runs the game as the options say; returns the process exit code.
int runGame(const Options& options, const char* argv0);

}  // namespace aj

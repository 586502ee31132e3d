#pragma once
#include <filesystem>

namespace aj {

/// The per-user persistent-data folder: $XDG_DATA_HOME/airport-journey, else
/// ~/.local/share/airport-journey. Created when missing.
std::filesystem::path defaultDataDir();

}  // namespace aj

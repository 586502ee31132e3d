/*
 * Picks the base folder from the environment, then creates the game's folder under it.
 */
#include "platform/storage/data_dir.h"

#include <cstdlib>

namespace aj {

std::filesystem::path defaultDataDir() {
    std::filesystem::path base;
    // A variable that is set but empty counts as unset.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) base = x;
    else if (const char* h = std::getenv("HOME"); h && *h) base = std::filesystem::path(h) / ".local" / "share";
    else base = std::filesystem::temp_directory_path();
    const auto dir = base / "airport-journey";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

}  // namespace aj

#pragma once
// Files the game cannot read are kept, not written over: they go beside themselves as
// "<name>.unreadable-<UTC time>", so a grown-up or a support person can still look at them, and
// only the newest few stay so that a file damaged at every start cannot fill the disk.
#include <filesystem>
#include <optional>
#include <string>

namespace aj {

inline constexpr const char* kAsideMark = ".unreadable-";
/// Set-aside copies kept of each file, newest first.
inline constexpr int kKeptAside = 3;

struct SetAside {
    std::optional<std::string> name;  ///< the copy's file name; none on failure
    std::string error;
};

/// Moves `file` aside (or, with `copy`, leaves it in place and copies it aside, for a file that is
/// about to be replaced by what could still be read of it) and drops the oldest copies.
SetAside setAside(const std::filesystem::path& file, bool copy = false);

}  // namespace aj

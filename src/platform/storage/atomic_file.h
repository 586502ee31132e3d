#pragma once
// Whole-file reads and crash-safe replacement: the new bytes go to a temporary file in the same
// folder, are flushed to disk, and the temporary is renamed over the old file, so a reader sees
// either the old or the new file, never a part of one.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace aj {

/// The file's bytes, or nothing when it cannot be read.
std::optional<std::vector<unsigned char>> readFileBytes(const std::filesystem::path& path);
/// Replaces `path` with `bytes`. Returns the error text on failure (the old file then stays).
std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                               const std::vector<unsigned char>& bytes);

}  // namespace aj

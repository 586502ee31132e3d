#pragma once
// Whole-file reads with a size cap, and crash-safe replacement: the new bytes go to a temporary
// file in the same folder, are flushed to disk, and the temporary is renamed over the old file,
// so a reader sees either the old or the new file, never a part of one. Nothing here throws.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/bounded_read.h"

namespace aj {

/// The file's bytes, or nothing when it cannot be read.
std::optional<std::vector<unsigned char>> readFileBytes(const std::filesystem::path& path);
/// Where a replacement of `path` must go: `path` itself, or, when it is a link, the regular file
/// it leads to, provided that file and its folder are the user's own and it lies below the home
/// folder or the link's folder (a link is the user's way to keep the file elsewhere; one to
/// anywhere else may be a trap). None, with the reason in `refusal`, otherwise; a dangling link
/// is refused too.
std::optional<std::filesystem::path> replacementTarget(const std::filesystem::path& path, std::string& refusal);
/// Replaces `path` with `bytes`. Returns the error text on failure (the old file then stays).
/// A link is not followed: it is replaced by the file (see replacementTarget).
std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                               const std::vector<unsigned char>& bytes);
/// Removes temporaries that interrupted replacements left in `folder`, when older than `age`.
/// Returns how many went.
int removeStaleTemporaries(const std::filesystem::path& folder, std::chrono::seconds age);
/// Test hook: runs on the calling thread only, in each replacement just before its rename, the
/// moment at which another copy's save could be lost.
void setBeforeRenameHook(std::function<void()> hook);
/// Whether `name` is a temporary of writeFileAtomically.
bool isReplacementTemporary(const std::string& name);

}  // namespace aj

#pragma once
// Whole-file reads with a size cap, and crash-safe replacement: the new bytes go to a temporary
// file in the same folder, are flushed to disk, and the temporary is renamed over the old file,
// so a reader sees either the old or the new file, never a part of one. Nothing here throws.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace aj {

enum class ReadStatus {
    Ok,
    Missing,     ///< nothing at the path
    Unreadable,  ///< there, but not openable or readable as a file (permissions, a folder, I/O)
    TooLarge,    ///< larger than the caller's cap; nothing was read
};

struct FileRead {
    ReadStatus status = ReadStatus::Missing;
    std::vector<unsigned char> bytes;
    std::string error;  ///< why, for the log line (empty when Ok)
    bool ok() const { return status == ReadStatus::Ok; }
};

/// Reads the whole file when it is a regular file of at most `maxBytes`.
FileRead readWholeFile(const std::filesystem::path& path, size_t maxBytes);
/// The file's bytes, or nothing when it cannot be read.
std::optional<std::vector<unsigned char>> readFileBytes(const std::filesystem::path& path);
/// Replaces `path` with `bytes`. Returns the error text on failure (the old file then stays).
std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                               const std::vector<unsigned char>& bytes);
/// Removes temporaries that interrupted replacements left in `folder`, when older than `age`.
/// Returns how many went.
int removeStaleTemporaries(const std::filesystem::path& folder, std::chrono::seconds age);
/// Whether `name` is a temporary of writeFileAtomically.
bool isReplacementTemporary(const std::string& name);

}  // namespace aj

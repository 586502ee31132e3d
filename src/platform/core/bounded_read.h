#pragma once
// Reading the files the game is given without trusting them: only regular files, and never more
// than the caller's cap, checked before anything is read (a name may point at /dev/zero or a
// file of gigabytes). Nothing here throws.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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

/// Caps of the kinds of file the game reads; each far above what the build makes.
namespace read_cap {
inline constexpr size_t kSceneList = 1 << 20;
inline constexpr size_t kScene = 16 << 20;
inline constexpr size_t kPrefab = 4 << 20;
inline constexpr size_t kSpriteIndex = 16 << 20;
inline constexpr size_t kPicture = 64 << 20;
inline constexpr size_t kSound = 64 << 20;
inline constexpr size_t kFont = 32 << 20;
}  // namespace read_cap

/// Reads the whole file when it is a regular file of at most `maxBytes`.
FileRead readWholeFile(const std::filesystem::path& path, size_t maxBytes);
/// The same as text, or the error naming the file (its name cut to a loggable length).
std::optional<std::string> readTextFile(const std::filesystem::path& path, size_t maxBytes, std::string& out);
/// For files a library opens by name itself: the reason not to let it, or nothing when `path`
/// is a regular file of at most `maxBytes`.
std::optional<std::string> refuseToOpen(const std::filesystem::path& path, size_t maxBytes);

/// JSON nested deeper than this is refused before it is parsed: the parse itself copes, but the
/// code that walks the result recurses.
inline constexpr int kMaxJsonDepth = 256;
/// Whether the arrays and objects of JSON `text` nest no deeper than `maxDepth` (brackets in
/// strings do not count). Linear, and meant to run before the parse.
bool jsonNestsWithin(std::string_view text, int maxDepth);

/// `text` cut to a few hundred characters (on a UTF-8 boundary, with a mark), for log lines:
/// a name or value from outside must not make one line megabytes long.
std::string loggable(std::string_view text);
inline std::string loggable(const std::filesystem::path& p) { return loggable(std::string_view(p.native())); }
inline std::string loggable(const std::string& s) { return loggable(std::string_view(s)); }
inline std::string loggable(const char* s) { return loggable(std::string_view(s)); }

}  // namespace aj

#pragma once
// The unlock record and its file format: one boxed `Data` value as an MS-NRBF stream, 151 bytes
// for nine stations, little-endian, the ids numbered in the order the writer meets each item.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace aj {

struct Data {
    std::vector<bool> gameUnlocked;  ///< by game index

    /// Game 0 open, the others locked.
    static Data firstStart();
    friend bool operator==(const Data&, const Data&) = default;
};

/// Size of every file the store writes.
inline constexpr size_t kDataFileSize = 151;

/// The stream for `data`, always with nine entries: missing ones locked, extra ones dropped.
std::vector<uint8_t> encodeData(const Data& data);

/// Parses the record sequence of a stream; the array length is taken from the stream. Nothing,
/// with the reason in `error`, for a short, damaged or foreign stream.
std::optional<Data> decodeData(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

/// For a stream decodeData refuses: the flags it still holds whole (a stream cut or damaged
/// after the flags, or cut inside them: those before the cut). Nothing when none can be read.
std::optional<Data> salvageData(const std::vector<uint8_t>& bytes);

}  // namespace aj

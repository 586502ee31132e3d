#pragma once
// Length of a FLAC file from its STREAMINFO block, without decoding and without an audio device.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace aj {

/// The "fLaC" marker and the STREAMINFO block that must follow it: all a length needs.
inline constexpr size_t kFlacHeadSize = 4 + 4 + 34;

/// Seconds of audio described by the first bytes of a FLAC file; nothing, with the reason in
/// `error`, when they are cut short, not FLAC, or give no rate or no sample count.
std::optional<double> parseFlacLength(std::span<const uint8_t> head, std::string& error);

/// The same for a file on disk; also nothing when it cannot be opened.
std::optional<double> readFlacLength(const std::filesystem::path& file, std::string& error);

}  // namespace aj

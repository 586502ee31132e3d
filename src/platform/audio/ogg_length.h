#pragma once
// Length of an Ogg Vorbis file from its headers, without decoding and without an audio device.
#include <filesystem>
#include <optional>
#include <string>

namespace aj {

/// Seconds of audio in `file`; nothing, with the reason in `error`, when it is missing or no
/// readable Vorbis stream.
std::optional<double> readOggLength(const std::filesystem::path& file, std::string& error);

}  // namespace aj

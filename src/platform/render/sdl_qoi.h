#pragma once
// Reads QOI pictures (qoiformat.org), the format the build stores sprites in, with Debian's
// reference codec, into the ARGB8888 surfaces the textures are made from. Safe to call on
// several threads at once.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct SDL_Surface;

namespace aj {

struct QoiPicture {
    SDL_Surface* surface = nullptr;  ///< ARGB8888, the caller's to free; none: unreadable
    bool opaque = false;             ///< the file says 3 channels: no pixel is transparent
};

struct QoiHeader {
    int width = 0, height = 0;
    bool opaque = false;  ///< the file says 3 channels
};
/// The header of the bytes of a QOI file, when its sizes are within the picture limits and the
/// file can hold them and ends with the end marker; none, with the reason in `error`.
std::optional<QoiHeader> readQoiHeader(std::span<const uint8_t> bytes, std::string& error);

/// Decodes the bytes of a QOI file; none, with the reason in `error`, when they are not one
/// (wrong header, too large, cut short).
QoiPicture decodeQoi(std::span<const uint8_t> bytes, std::string& error);

}  // namespace aj

/*
 * Finds a picture's width and height by trying PNG, then JPEG, then GIF on bytes already in
 * memory. The number helpers do no bounds check, so each reader proves the length before calling
 * them.
 */
#include "platform/render/image_header.h"

#include <algorithm>
#include <array>

namespace aj {

namespace {

uint32_t be16(std::span<const uint8_t> b, size_t at) { return (uint32_t{b[at]} << 8) | b[at + 1]; }
uint32_t be32(std::span<const uint8_t> b, size_t at) { return (be16(b, at) << 16) | be16(b, at + 2); }
uint32_t le16(std::span<const uint8_t> b, size_t at) { return uint32_t{b[at]} | (uint32_t{b[at + 1]} << 8); }

std::optional<PictureSize> png(std::span<const uint8_t> b) {
    static constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes reach the end of the height: 8 of signature, 4 of chunk length, 4 of chunk name,
    // then two 4-byte sizes.
    if (b.size() < 24 || !std::equal(kSignature.begin(), kSignature.end(), b.begin())) return std::nullopt;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
    return PictureSize{be32(b, 16), be32(b, 20)};
}

std::optional<PictureSize> jpeg(std::span<const uint8_t> b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        const uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const uint32_t length = be16(b, at + 2);
        // The length counts its own two bytes, so a smaller value is damage.
        if (length < 2) return std::nullopt;
        // 0xC4, 0xC8 and 0xCC lie inside the range but mark other segments, whose bytes would be
        // misread as a size.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (at + 9 > b.size()) return std::nullopt;
            // A JPEG frame stores height before width.
            return PictureSize{be16(b, at + 7), be16(b, at + 5)};
        }
        // Skips the marker and its segment: a length of 16 at offset 2 leads to 20. A length past
        // the end stops the loop, giving none.
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<PictureSize> gif(std::span<const uint8_t> b) {
    if (b.size() < 10 || b[0] != 'G' || b[1] != 'I' || b[2] != 'F') return std::nullopt;
    return PictureSize{le16(b, 6), le16(b, 8)};
}

}  // namespace

std::optional<PictureSize> pictureSizeFromHeader(std::span<const uint8_t> bytes) {
    if (auto s = png(bytes)) return s;
    if (auto s = jpeg(bytes)) return s;
    return gif(bytes);
}

}  // namespace aj

#include "platform/render/sdl_qoi_resampled.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <SDL.h>

#include "platform/render/sdl_qoi.h"
#include "platform/render/stretched_rows.h"

namespace aj {

namespace {

/// The colour table slot of an ARGB pixel.
uint32_t slot(uint32_t px) {
    return ((px >> 16 & 0xFF) * 3 + (px >> 8 & 0xFF) * 5 + (px & 0xFF) * 7 + (px >> 24) * 11) & 63;
}

/// Adds `d` to the 8-bit channel at `shift`, wrapping as the format does.
uint32_t addTo(uint32_t px, int shift, int d) {
    const uint32_t c = static_cast<uint32_t>((static_cast<int>(px >> shift & 0xFF) + d) & 0xFF);
    return (px & ~(0xFFu << shift)) | c << shift;
}

/// Decodes QOI ops into ARGB pixels as they are asked for, row after row, exactly as the
/// reference decoder does: an op's bytes may reach into the end marker, and once the ops run out
/// the last pixel repeats.
class QoiStream {
public:
    /// `ops` up to `limit`, with the file's 8-byte end marker after it.
    QoiStream(const uint8_t* ops, const uint8_t* limit) : p_(ops), limit_(limit) {}

    void next(uint32_t* out, size_t n) {
        uint32_t* const last = out + n;
        while (out < last) {
            if (run_ > 0 || p_ >= limit_) {
                const size_t k = p_ >= limit_ && run_ == 0 ? static_cast<size_t>(last - out)
                                                           : std::min<size_t>(run_, static_cast<size_t>(last - out));
                std::fill_n(out, k, px_);
                out += k;
                run_ -= static_cast<uint32_t>(std::min<size_t>(run_, k));
                continue;
            }
            const uint8_t op = *p_++;
            if (op == 0xFE) {
                px_ = (px_ & 0xFF000000u) | static_cast<uint32_t>(p_[0]) << 16 | static_cast<uint32_t>(p_[1]) << 8 |
                      p_[2];
                p_ += 3;
            } else if (op == 0xFF) {
                px_ = static_cast<uint32_t>(p_[3]) << 24 | static_cast<uint32_t>(p_[0]) << 16 |
                      static_cast<uint32_t>(p_[1]) << 8 | p_[2];
                p_ += 4;
            } else if (op < 0x40) {  // a colour seen before
                px_ = seen_[op];
            } else if (op < 0x80) {  // small steps of each colour channel
                px_ = addTo(addTo(addTo(px_, 16, (op >> 4 & 3) - 2), 8, (op >> 2 & 3) - 2), 0, (op & 3) - 2);
            } else if (op < 0xC0) {  // a green step, red and blue relative to it
                const int dg = (op & 63) - 32, x = *p_++;
                px_ = addTo(addTo(addTo(px_, 16, dg - 8 + (x >> 4)), 8, dg), 0, dg - 8 + (x & 15));
            } else {  // the previous pixel repeated: this one and (op & 63) more
                run_ = op & 63u;
            }
            seen_[slot(px_)] = px_;
            *out++ = px_;
        }
    }

private:
    const uint8_t* p_;
    const uint8_t* limit_;
    uint32_t seen_[64] = {};
    uint32_t px_ = 0xFF000000u;
    uint32_t run_ = 0;
};

/// The part's rows as the stream decodes them, top to bottom.
class QoiRows final : public RowSource {
public:
    QoiRows(std::span<const uint8_t> bytes, int pictureWidth, int sx, int sy, int sw, int sh)
        : RowSource(sw, sh), stream_(bytes.data() + 14, bytes.data() + bytes.size() - 8), sx_(sx),
          pictureWidth_(pictureWidth), skip_(sy) {
        for (auto& r : rows_) r.resize(static_cast<size_t>(pictureWidth));
    }

    const uint32_t* row(int y) override {
        while (decoded_ < y) {
            newer_ = 1 - newer_;
            stream_.next(rows_[newer_].data(), static_cast<size_t>(pictureWidth_));
            if (skip_ > 0) --skip_;  // rows above the part
            else ++decoded_;
        }
        // Row y is the newer one, y - 1 the other.
        return rows_[decoded_ == y ? newer_ : 1 - newer_].data() + sx_;
    }

private:
    QoiStream stream_;
    int sx_, pictureWidth_, skip_;
    int decoded_ = -1;
    std::vector<uint32_t> rows_[2];
    int newer_ = 0;
};
}  // namespace

bool resampledQoiInto(std::span<const uint8_t> bytes, int sx, int sy, int sw, int sh, int w, int h, void* pixels,
                      int pitch, std::string& error) {
    const std::optional<QoiHeader> header = readQoiHeader(bytes, error);
    if (!header) return false;
    if (w <= 0 || h <= 0 || sx < 0 || sy < 0 || sw <= 0 || sh <= 0 || sx + sw > header->width ||
        sy + sh > header->height) {
        error = "not a part of the picture";
        return false;
    }
    QoiRows source(bytes, header->width, sx, sy, sw, sh);
    std::vector<std::unique_ptr<StretchedRows>> stages;
    RowSource* last = &source;
    for (const auto& [sw2, sh2] : halvingSteps(sw, sh, w, h)) {
        stages.push_back(std::make_unique<StretchedRows>(*last, sw2, sh2));
        last = stages.back().get();
    }
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch, last->row(y),
                    static_cast<size_t>(w) * 4);
    return true;
}

SDL_Surface* resampledQoi(std::span<const uint8_t> bytes, int sx, int sy, int sw, int sh, int w, int h,
                          std::string& error) {
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!copy) {
        error = SDL_GetError();
        return nullptr;
    }
    if (!resampledQoiInto(bytes, sx, sy, sw, sh, w, h, copy->pixels, copy->pitch, error)) {
        SDL_FreeSurface(copy);
        return nullptr;
    }
    return copy;
}

}  // namespace aj

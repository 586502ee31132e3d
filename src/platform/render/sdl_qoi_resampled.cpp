/*
 * Resamples a rectangle of a QOI picture while decoding it, keeping two full-width source rows at
 * a time. QoiRows sits at the bottom of a chain of StretchedRows, one for each halving step, and
 * asking the last stage for rows 0 to h - 1 pulls the source rows through the chain as they are
 * needed. The surface version writes through the buffer version, which copies the rows the
 * callback version hands out.
 */
#include "platform/render/sdl_qoi_resampled.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <SDL.h>

#include "platform/render/qoi_ops.h"
#include "platform/render/sdl_qoi.h"
#include "platform/render/stretched_rows.h"

namespace aj {

namespace {

/// The part's rows as the stream decodes them, top to bottom.
class QoiRows final : public RowSource {
public:
    // Drops the 14 header bytes and the 8 of the end marker, so `bytes` must have passed
    // readQoiHeader() first.
    QoiRows(std::span<const uint8_t> bytes, int pictureWidth, int sx, int sy, int sw, int sh)
        : RowSource(sw, sh), stream_(bytes.data() + 14, bytes.data() + bytes.size() - 8), sx_(sx),
          pictureWidth_(pictureWidth), skip_(sy) {
        for (auto& r : rows_) r.resize(static_cast<size_t>(pictureWidth));
    }

    // Callers must go down the picture: only the newest decoded row and the one before it can
    // still be had.
    const uint32_t* row(int y) override {
        while (decoded_ < y) {
            // Each row is decoded whole and in order, since QOI pixels build on earlier ones. With
            // sy = 2, row(0) decodes three rows: two bring skip_ to 0, the third moves decoded_
            // from -1 to 0.
            newer_ = 1 - newer_;
            stream_.next(rows_[newer_].data(), static_cast<size_t>(pictureWidth_));
            if (skip_ > 0) --skip_;  // rows above the part
            else ++decoded_;
        }
        // Row y is the newer one, y - 1 the other.
        return rows_[decoded_ == y ? newer_ : 1 - newer_].data() + sx_;
    }

private:
    QoiOpReader stream_;
    int sx_, pictureWidth_, skip_;
    int decoded_ = -1;
    std::vector<uint32_t> rows_[2];
    int newer_ = 0;
};
}  // namespace

bool resampledQoiRows(std::span<const uint8_t> bytes, int sx, int sy, int sw, int sh, int w, int h,
                      FunctionRef<void(int y, const uint32_t* row)> take, std::string& error) {
    const std::optional<QoiHeader> header = readQoiHeader(bytes, error);
    if (!header) return false;
    if (w <= 0 || h <= 0 || sx < 0 || sy < 0 || sw <= 0 || sh <= 0 || sx + sw > header->width ||
        sy + sh > header->height) {
        error = "not a part of the picture";
        return false;
    }
    QoiRows source(bytes, header->width, sx, sy, sw, sh);
    // Held by pointer so that `last` stays valid while the vector grows.
    std::vector<std::unique_ptr<StretchedRows>> stages;
    RowSource* last = &source;
    for (const auto& [sw2, sh2] : halvingSteps(sw, sh, w, h)) {
        stages.push_back(std::make_unique<StretchedRows>(*last, sw2, sh2));
        last = stages.back().get();
    }
    for (int y = 0; y < h; ++y) take(y, last->row(y));
    return true;
}

bool resampledQoiInto(std::span<const uint8_t> bytes, int sx, int sy, int sw, int sh, int w, int h, void* pixels,
                      int pitch, std::string& error) {
    return resampledQoiRows(
        bytes, sx, sy, sw, sh, w, h,
        [&](int y, const uint32_t* row) {
            std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch, row,
                        static_cast<size_t>(w) * 4);
        },
        error);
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

/*
 * Packs an image row by row and unpacks any single tile later. Rows gather in a band one tile
 * high; when it fills, or the last row arrives, the band is cut into tiles whose ops are appended
 * to one buffer. The offset list starts with 0 and gains each tile's end, so tile i lies between
 * entries i and i + 1.
 */
#include "platform/render/packed_copy.h"

#include <algorithm>

#include "platform/render/qoi_ops.h"

namespace aj {

PackedCopy::PackedCopy(int w, int h) : w_(std::max(w, 0)), h_(std::max(h, 0)) {
    starts_.reserve(static_cast<size_t>(tilesAcross()) * tilesDown() + 1);
    starts_.push_back(0);
}

void PackedCopy::addRow(const uint32_t* argb) {
    if (complete()) return;
    if (band_.empty()) band_.resize(static_cast<size_t>(w_) * kTileHeight);
    const int inBand = rowsIn_ % kTileHeight;
    std::copy_n(argb, w_, band_.data() + static_cast<size_t>(inBand) * w_);
    ++rowsIn_;
    if (inBand + 1 == kTileHeight || complete()) packBand();
    if (complete()) {
        band_ = {};
        ops_.shrink_to_fit();
    }
}

void PackedCopy::packBand() {
    // The count already includes the newest row: 32 gives 32 rows, 40 gives 8.
    const int rows = (rowsIn_ - 1) % kTileHeight + 1;
    for (int x0 = 0; x0 < w_; x0 += kTileWidth) {
        const int tw = std::min(kTileWidth, w_ - x0);
        // A new writer per tile matches unpack's new reader, so no tile depends on its neighbours'
        // colours.
        QoiOpWriter writer(ops_);
        for (int y = 0; y < rows; ++y) writer.put(band_.data() + static_cast<size_t>(y) * w_ + x0, tw);
        writer.finish();
        starts_.push_back(static_cast<uint32_t>(ops_.size()));
    }
}

size_t PackedCopy::bytes() const { return ops_.capacity() + band_.capacity() * 4 + starts_.capacity() * 4; }

void PackedCopy::unpack(int tx, int ty, uint32_t* out, int pitch) const {
    const size_t tile = static_cast<size_t>(ty) * tilesAcross() + tx;
    // A tile outside the copy or not yet packed leaves `out` untouched.
    if (tx < 0 || ty < 0 || tx >= tilesAcross() || tile + 1 >= starts_.size()) return;
    const int tw = std::min(kTileWidth, w_ - tx * kTileWidth), th = std::min(kTileHeight, h_ - ty * kTileHeight);
    QoiOpReader reader(ops_.data() + starts_[tile], ops_.data() + starts_[tile + 1]);
    for (int y = 0; y < th; ++y) reader.next(out + static_cast<ptrdiff_t>(y) * pitch, static_cast<size_t>(tw));
}

}  // namespace aj

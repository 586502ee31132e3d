#pragma once
// A large copy held packed: its pixels in tiles, each its own run of QOI ops, so a repaint
// unpacks only the tiles it touches and a backdrop's copy holds a few hundred kilobytes instead
// of a screenful. Rows are packed as they come, top to bottom, so the copy is never held whole
// unpacked either. Packing loses nothing: a tile unpacks to exactly the pixels put in. No SDL here.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace aj {

class PackedCopy {
public:
    static constexpr int kTileWidth = 128, kTileHeight = 32;

    PackedCopy(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }
    int tilesAcross() const { return (w_ + kTileWidth - 1) / kTileWidth; }
    int tilesDown() const { return (h_ + kTileHeight - 1) / kTileHeight; }

    /// Packs the next row of `width()` ARGB pixels; rows come top to bottom, `height()` of them.
    void addRow(const uint32_t* argb);
    bool complete() const { return rowsIn_ == h_; }
    /// Bytes held: the packed tiles, and the rows of a tile row not packed yet.
    size_t bytes() const;

    /// Unpacks tile (tx, ty), of at most kTileWidth x kTileHeight pixels (fewer at the right and
    /// bottom edges), into rows `pitch` pixels apart.
    void unpack(int tx, int ty, uint32_t* out, int pitch) const;

private:
    void packBand();
    int w_, h_;
    int rowsIn_ = 0;
    std::vector<uint32_t> band_;    ///< the rows of the tile row being packed
    std::vector<uint8_t> ops_;      ///< every tile's ops, row of tiles after row of tiles
    std::vector<uint32_t> starts_;  ///< where each tile's ops begin, and the end
};

}  // namespace aj

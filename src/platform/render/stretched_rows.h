#pragma once
// A bilinear stretch computed a row at a time from rows that arrive top to bottom, so a large
// picture can be resampled without being held whole. It gives exactly the pixels of SDL's
// SDL_SoftStretchLinear (its sample positions and its 7-bit weights, rounding only once at the
// end as its vector paths do), so copies made either way are the same. No SDL here.
#include <cstdint>
#include <memory>
#include <vector>

namespace aj {

/// Rows of 32-bit pixels (four 8-bit channels), asked for top to bottom: a row asked for may be
/// the last one again or any later one.
class RowSource {
public:
    RowSource(int width, int height) : width_(width), height_(height) {}
    virtual ~RowSource() = default;
    int width() const { return width_; }
    int height() const { return height_; }
    /// Row `y`; valid until a row two further on is asked for.
    virtual const uint32_t* row(int y) = 0;

private:
    int width_, height_;
};

/// `from` stretched to w x h in one bilinear step.
class StretchedRows final : public RowSource {
public:
    StretchedRows(RowSource& from, int w, int h);
    const uint32_t* row(int y) override;

private:
    /// Where an output pixel samples along one side: pixels i0 and i0 + 1 (the same one at the
    /// edges), weighted (128 - f) and f.
    struct Sample {
        int i0 = 0, i1 = 0, f = 0;
    };
    static std::vector<Sample> samples(int from, int to);
    RowSource& from_;
    std::vector<Sample> across_, down_;
    std::vector<uint32_t> rows_[2];
    int rowOf_[2] = {-1, -1};
    int newer_ = 0;
};

/// The stages that resample a w0 x h0 picture to w x h: bilinear steps of at most a halving each,
/// so a large shrink still averages every pixel. Each stage's size, the last being w x h.
std::vector<std::pair<int, int>> halvingSteps(int w0, int h0, int w, int h);

}  // namespace aj

#include "platform/render/stretched_rows.h"

#include <algorithm>

namespace aj {

namespace {
constexpr int kFracBits = 7;  // weights 0..128
constexpr int kOne = 1 << 16;
}  // namespace

std::vector<StretchedRows::Sample> StretchedRows::samples(int from, int to) {
    // 16.16 fixed point: a step of from/to source pixels, the first output pixel's centre
    // mapped back onto the source and rounded the way SDL rounds it.
    const int64_t step = (static_cast<int64_t>(from) << 16) / to;
    const int64_t first = ((step * (kOne / 2) + 0x8000) >> 16) - kOne / 2;
    std::vector<Sample> out(static_cast<size_t>(to));
    for (int i = 0; i < to; ++i) {
        const int64_t at = first + step * i;
        Sample& s = out[static_cast<size_t>(i)];
        if (at < 0) continue;  // before the first pixel's centre: that pixel alone
        const int index = static_cast<int>(at >> 16);
        if (index > from - 2) {  // past the last pixel's centre: that pixel alone
            s.i0 = s.i1 = from - 1;
            continue;
        }
        s.i0 = index;
        s.i1 = index + 1;
        s.f = static_cast<int>(at >> (16 - kFracBits)) & ((1 << kFracBits) - 1);
    }
    return out;
}

StretchedRows::StretchedRows(RowSource& from, int w, int h)
    : RowSource(w, h), from_(from), across_(samples(from.width(), w)), down_(samples(from.height(), h)) {
    for (auto& r : rows_) r.resize(static_cast<size_t>(w));
}

const uint32_t* StretchedRows::row(int y) {
    for (int k = 0; k < 2; ++k)
        if (rowOf_[k] == y) {
            newer_ = k;
            return rows_[k].data();
        }
    const Sample v = down_[static_cast<size_t>(y)];
    const uint32_t* a = from_.row(v.i0);
    const uint32_t* b = from_.row(v.i1);
    const uint32_t va = static_cast<uint32_t>((1 << kFracBits) - v.f), vb = static_cast<uint32_t>(v.f);
    const int slot = 1 - newer_;
    uint32_t* out = rows_[slot].data();
    for (const Sample& s : across_) {
        const uint32_t ha = static_cast<uint32_t>((1 << kFracBits) - s.f), hb = static_cast<uint32_t>(s.f);
        const uint32_t p00 = a[s.i0], p01 = a[s.i1], p10 = b[s.i0], p11 = b[s.i1];
        uint32_t px = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            // Down first, then across, each channel kept whole until the one rounding down.
            const uint32_t left = (p00 >> shift & 0xFF) * va + (p10 >> shift & 0xFF) * vb;
            const uint32_t right = (p01 >> shift & 0xFF) * va + (p11 >> shift & 0xFF) * vb;
            px |= ((left * ha + right * hb) >> (2 * kFracBits)) << shift;
        }
        *out++ = px;
    }
    rowOf_[slot] = y;
    newer_ = slot;
    return rows_[slot].data();
}

std::vector<std::pair<int, int>> halvingSteps(int w0, int h0, int w, int h) {
    std::vector<std::pair<int, int>> steps;
    int cw = w0, ch = h0;
    do {
        cw = std::max(w, cw / 2);
        ch = std::max(h, ch / 2);
        steps.emplace_back(cw, ch);
    } while (cw != w || ch != h);
    return steps;
}

}  // namespace aj

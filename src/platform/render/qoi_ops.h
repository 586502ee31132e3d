#pragma once
// QOI's pixel ops on ARGB pixels, both ways: a reader that decodes them as they are asked for,
// exactly as the reference decoder does, and a writer that makes them. No SDL here.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace aj {

namespace qoi_detail {
/// The colour table slot of an ARGB pixel.
inline uint32_t slot(uint32_t px) {
    return ((px >> 16 & 0xFF) * 3 + (px >> 8 & 0xFF) * 5 + (px & 0xFF) * 7 + (px >> 24) * 11) & 63;
}

/// Adds `d` to the 8-bit channel at `shift`, wrapping as the format does.
inline uint32_t addTo(uint32_t px, int shift, int d) {
    const uint32_t c = static_cast<uint32_t>((static_cast<int>(px >> shift & 0xFF) + d) & 0xFF);
    return (px & ~(0xFFu << shift)) | c << shift;
}
}  // namespace qoi_detail

/// Decodes QOI ops into ARGB pixels as they are asked for: an op's bytes may reach up to 4 bytes
/// past `limit` (a file's end marker), and once the ops run out the last pixel repeats.
class QoiOpReader {
public:
    QoiOpReader(const uint8_t* ops, const uint8_t* limit) : p_(ops), limit_(limit) {}

    void next(uint32_t* out, size_t n) {
        using namespace qoi_detail;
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

/// Encodes ARGB pixels as QOI ops, appended to `out`; finish() ends a pending run. A reader
/// started fresh on the ops gives back exactly the pixels put.
class QoiOpWriter {
public:
    explicit QoiOpWriter(std::vector<uint8_t>& out) : out_(out) {}

    void put(const uint32_t* px, size_t n) {
        for (size_t i = 0; i < n; ++i) put(px[i]);
    }
    void put(uint32_t px) {
        using namespace qoi_detail;
        if (px == prev_) {
            if (++run_ == 62) flushRun();
            return;
        }
        flushRun();
        const uint32_t s = slot(px);
        if (seen_[s] == px) {
            out_.push_back(static_cast<uint8_t>(s));
        } else {
            seen_[s] = px;
            if ((px >> 24) != (prev_ >> 24)) {
                out_.insert(out_.end(), {0xFF, channel(px, 16), channel(px, 8), channel(px, 0), channel(px, 24)});
            } else {
                const int dr = delta(px, 16), dg = delta(px, 8), db = delta(px, 0);
                const int rg = dr - dg, bg = db - dg;
                if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
                    out_.push_back(static_cast<uint8_t>(0x40 | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2)));
                } else if (dg >= -32 && dg <= 31 && rg >= -8 && rg <= 7 && bg >= -8 && bg <= 7) {
                    out_.push_back(static_cast<uint8_t>(0x80 | (dg + 32)));
                    out_.push_back(static_cast<uint8_t>((rg + 8) << 4 | (bg + 8)));
                } else {
                    out_.insert(out_.end(), {0xFE, channel(px, 16), channel(px, 8), channel(px, 0)});
                }
            }
        }
        prev_ = px;
    }
    void finish() { flushRun(); }

private:
    static uint8_t channel(uint32_t px, int shift) { return static_cast<uint8_t>(px >> shift & 0xFF); }
    /// The step of one channel from the previous pixel, wrapped to -128..127.
    int delta(uint32_t px, int shift) const {
        return static_cast<int8_t>(static_cast<uint8_t>(channel(px, shift) - channel(prev_, shift)));
    }
    void flushRun() {
        if (run_ == 0) return;
        out_.push_back(static_cast<uint8_t>(0xC0 | (run_ - 1)));
        run_ = 0;
    }
    std::vector<uint8_t>& out_;
    uint32_t seen_[64] = {};
    uint32_t prev_ = 0xFF000000u;
    uint32_t run_ = 0;
};

}  // namespace aj

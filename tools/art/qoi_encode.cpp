// Rewrites a rasterised sprite PNG as QOI (qoiformat.org) with Debian's reference encoder (the
// game decodes QOI several times faster than PNG), and the same picture at half the size in each
// direction: the art is drawn at twice the pixels of a 1024x768 window, and there the game reads
// only the half. The header says
// 3 channels when no pixel is transparent, so the game knows a picture is opaque without
// scanning it. A PNG that cannot be read, or one too small to halve, leaves an empty output (and
// for the first a warning): the game then draws a stand-in, or uses the whole picture.
//   qoi_encode in.png out.qoi half.qoi
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#define QOI_IMPLEMENTATION
#define QOI_NO_STDIO
#include <qoi.h>

namespace {

struct Rgba {
    uint8_t r, g, b, a;
};

/// The picture as QOI, by the reference encoder; 3 channels when every pixel is opaque.
std::vector<uint8_t> encode(const Rgba* px, uint32_t w, uint32_t h) {
    const size_t n = static_cast<size_t>(w) * h;
    const bool opaque = std::all_of(px, px + n, [](Rgba p) { return p.a == 255; });
    std::vector<uint8_t> rgb;
    if (opaque) {
        rgb.reserve(n * 3);
        for (size_t i = 0; i < n; ++i) rgb.insert(rgb.end(), {px[i].r, px[i].g, px[i].b});
    }
    const qoi_desc desc{w, h, static_cast<unsigned char>(opaque ? 3 : 4), QOI_SRGB};
    int length = 0;
    void* bytes = qoi_encode(opaque ? static_cast<const void*>(rgb.data()) : px, &desc, &length);
    if (!bytes) return {};
    const auto* b = static_cast<const uint8_t*>(bytes);
    std::vector<uint8_t> out(b, b + length);
    std::free(bytes);
    return out;
}

constexpr uint32_t kSmallestHalved = 128;  // pixels a side; smaller pictures cost little either way

/// Each pixel of the half the mean of (up to) four, weighted by alpha so that transparent
/// pixels lend no colour to the edges.
std::vector<Rgba> halve(const std::vector<Rgba>& px, uint32_t w, uint32_t h, uint32_t& hw, uint32_t& hh) {
    hw = (w + 1) / 2;
    hh = (h + 1) / 2;
    std::vector<Rgba> out(static_cast<size_t>(hw) * hh);
    for (uint32_t y = 0; y < hh; ++y)
        for (uint32_t x = 0; x < hw; ++x) {
            uint32_t n = 0, a = 0, r = 0, g = 0, b = 0;
            for (uint32_t sy = 2 * y; sy < std::min(h, 2 * y + 2); ++sy)
                for (uint32_t sx = 2 * x; sx < std::min(w, 2 * x + 2); ++sx) {
                    const Rgba p = px[static_cast<size_t>(sy) * w + sx];
                    ++n;
                    a += p.a;
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                }
            auto colour = [a](uint32_t c) { return static_cast<uint8_t>(a ? (c + a / 2) / a : 0); };
            out[static_cast<size_t>(y) * hw + x] = {colour(r), colour(g), colour(b),
                                                    static_cast<uint8_t>((a + n / 2) / n)};
        }
    return out;
}

bool write(const std::string& file, const std::vector<uint8_t>& bytes) {
    const std::string tmp = file + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !ok) return false;
    return std::rename(tmp.c_str(), file.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: qoi_encode in.png out.qoi half.qoi\n");
        return 2;
    }
    std::vector<uint8_t> whole, half;
    if (SDL_Surface* loaded = IMG_Load(argv[1])) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);  // bytes R,G,B,A
        SDL_FreeSurface(loaded);
        if (rgba) {
            const auto w = static_cast<uint32_t>(rgba->w), h = static_cast<uint32_t>(rgba->h);
            std::vector<Rgba> px(static_cast<size_t>(w) * h);
            for (uint32_t y = 0; y < h; ++y)
                std::memcpy(px.data() + static_cast<size_t>(y) * w,
                            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                            static_cast<size_t>(w) * 4);
            SDL_FreeSurface(rgba);
            whole = encode(px.data(), w, h);
            if (w >= kSmallestHalved && h >= kSmallestHalved) {
                uint32_t hw = 0, hh = 0;
                const std::vector<Rgba> small = halve(px, w, h, hw, hh);
                half = encode(small.data(), hw, hh);
            }
        }
    }
    if (whole.empty())
        std::fprintf(stderr, "warning: %s: unreadable (%s); the sprite will show as a stand-in\n", argv[1],
                     IMG_GetError());
    for (const auto& [file, bytes] : {std::pair{argv[2], &whole}, std::pair{argv[3], &half}})
        if (!write(file, *bytes)) {
            std::fprintf(stderr, "qoi_encode: cannot write %s\n", file);
            return 1;
        }
    return 0;
}

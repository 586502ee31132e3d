#include "platform/render/sdl_textures.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <cmath>
#include <cstdio>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/log.h"
#include "platform/render/sprite_catalog.h"

namespace aj {

namespace {
constexpr size_t kResampledBudget = 96u << 20;  // bytes of resampled copies kept at most
constexpr uint64_t kResampledFrames = 120;      // frames a size stays unused before it goes

SDL_Texture* fromPixels(SDL_Renderer* r, int w, int h, const uint32_t* argb) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, argb, w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

SDL_Texture* makeDot(SDL_Renderer* r) {
    constexpr int n = 32;
    std::vector<uint32_t> px(n * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f) / (n / 2.0f);
            const float a = std::clamp((1.0f - d) * 6.0f, 0.0f, 1.0f);
            px[y * n + x] = (static_cast<uint32_t>(a * 255) << 24) | 0xFFFFFF;
        }
    return fromPixels(r, n, n, px.data());
}

bool isOpaque(SDL_Surface* s) {
    SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

/// Bilinear steps of at most a halving each, so a large shrink still averages every pixel.
SDL_Surface* shrink(SDL_Surface* src, SDL_Rect part, int w, int h) {
    SDL_Surface* cur = nullptr;
    SDL_Rect curRect = part;
    SDL_Surface* from = src;
    while (true) {
        const int nw = std::max(w, curRect.w / 2), nh = std::max(h, curRect.h / 2);
        const bool last = nw == w && nh == h;
        SDL_Surface* next = SDL_CreateRGBSurfaceWithFormat(0, nw, nh, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!next) break;
        SDL_Rect dst{0, 0, nw, nh};
        SDL_SoftStretchLinear(from, &curRect, next, &dst);
        if (cur) SDL_FreeSurface(cur);
        cur = next;
        from = cur;
        curRect = dst;
        if (last) break;
    }
    return cur;
}
/// Mirrors and tints an ARGB surface in place.
void bake(SDL_Surface* s, bool flipX, bool flipY, uint32_t tint) {
    const uint32_t tr = tint >> 24, tg = (tint >> 16) & 0xFF, tb = (tint >> 8) & 0xFF, ta = tint & 0xFF;
    const bool tinted = tint != 0xFFFFFFFF;
    SDL_LockSurface(s);
    auto row = [&](int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch); };
    if (flipY)
        for (int y = 0; y < s->h / 2; ++y) std::swap_ranges(row(y), row(y) + s->w, row(s->h - 1 - y));
    for (int y = 0; y < s->h; ++y) {
        uint32_t* r = row(y);
        if (flipX) std::reverse(r, r + s->w);
        if (!tinted) continue;
        for (int x = 0; x < s->w; ++x) {
            const uint32_t p = r[x];
            const uint32_t a = ((p >> 24) * ta + 127) / 255, cr = (((p >> 16) & 0xFF) * tr + 127) / 255,
                           cg = (((p >> 8) & 0xFF) * tg + 127) / 255, cb = ((p & 0xFF) * tb + 127) / 255;
            r[x] = (a << 24) | (cr << 16) | (cg << 8) | cb;
        }
    }
    SDL_UnlockSurface(s);
}
}  // namespace

SdlTextures::SdlTextures(SDL_Renderer* renderer, const SpriteCatalog& catalog, bool software)
    : renderer_(renderer), catalog_(catalog), software_(software) {
    const uint32_t white = 0xFFFFFFFF, magenta = 0xFFFF00FF;
    white_ = fromPixels(renderer_, 1, 1, &white);
    standIn_ = fromPixels(renderer_, 1, 1, &magenta);
    dot_ = makeDot(renderer_);
}

SdlTextures::~SdlTextures() {
    for (auto& [key, r] : resampled_) SDL_DestroyTexture(r.texture);
    for (auto& [name, e] : byName_) {
        if (e.texture != standIn_) SDL_DestroyTexture(e.texture);
        if (e.pixels) SDL_FreeSurface(e.pixels);
    }
    for (SDL_Texture* t : {white_, dot_, standIn_})
        if (t) SDL_DestroyTexture(t);
}

SdlTextures::Entry& SdlTextures::entry(std::string_view name) {
    auto it = byName_.find(std::string(name));
    if (it != byName_.end()) return it->second;
    const std::string key(name);
    return byName_[key] = finish(key, decode(catalog_, key));
}

SDL_Texture* SdlTextures::sprite(std::string_view name) { return entry(name).texture; }

SdlTextures::Decoded SdlTextures::decode(const SpriteCatalog& catalog_, const std::string& name) {
    SDL_Surface* raw = nullptr;
    if (const ImageData* img = catalog_.image(name)) {
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img->rgba.data()), img->width,
                                                               img->height, 32, img->width * 4, SDL_PIXELFORMAT_ABGR8888);
        raw = view ? SDL_DuplicateSurface(view) : nullptr;
        if (view) SDL_FreeSurface(view);
    } else {
        raw = IMG_Load(catalog_.file(name).string().c_str());
    }
    if (!raw) return {};
    if (raw->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // The software target is ARGB: blits from the same format need no conversion.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        raw = argb;
        if (!raw) return {};
    }
    return {raw, isOpaque(raw)};
}

SdlTextures::Entry SdlTextures::finish(const std::string& name, Decoded d) {
    SDL_Texture* t = d.surface ? SDL_CreateTextureFromSurface(renderer_, d.surface) : nullptr;
    if (!t) {
        log().warning("sprite '" + name + "' cannot be loaded (" + SDL_GetError() + "); drawn as a magenta stand-in");
        if (d.surface) SDL_FreeSurface(d.surface);
        return {standIn_, nullptr, true};
    }
    Entry e{t, nullptr, d.opaque};
    SDL_SetTextureBlendMode(t, e.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (software_) e.pixels = d.surface;
    else SDL_FreeSurface(d.surface);
    return e;
}

SdlTextures::DecodedSprites SdlTextures::decodeAll(const SpriteCatalog& catalog, std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    DecodedSprites done(names.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < names.size(); i = next++) done[i] = {names[i], decode(catalog, names[i])};
    };
    const size_t threads = std::min<size_t>(names.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (size_t i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    return done;
}

void SdlTextures::adopt(DecodedSprites decoded) {
    for (auto& [name, d] : decoded) {
        if (byName_.count(name)) {
            if (d.surface) SDL_FreeSurface(d.surface);
            continue;
        }
        byName_[name] = finish(name, d);
    }
}

void SdlTextures::prefetch(const std::vector<std::string_view>& names) {
    std::vector<std::string> todo;
    for (std::string_view n : names)
        if (!byName_.count(std::string(n))) todo.emplace_back(n);
    if (todo.size() < 2) return;
    adopt(decodeAll(catalog_, std::move(todo)));
}

SDL_Texture* SdlTextures::baked(std::string_view name, const Baked& b) {
    if (!software_ || b.w <= 0 || b.h <= 0 || b.w > 4096 || b.h > 4096) return nullptr;
    Entry& e = entry(name);
    if (!e.pixels) return nullptr;
    const bool plain = !b.flipX && !b.flipY && b.tint == 0xFFFFFFFF;
    if (plain && b.sx == 0 && b.sy == 0 && b.sw == b.w && b.sh == b.h) return e.texture;  // its own size
    char key[160];
    std::snprintf(key, sizeof key, "/%d,%d,%d,%d>%dx%d%c%c%08x", b.sx, b.sy, b.sw, b.sh, b.w, b.h, b.flipX ? 'x' : '-',
                  b.flipY ? 'y' : '-', b.tint);
    const std::string full = std::string(name) + key;
    auto it = resampled_.find(full);
    if (it != resampled_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture;
    }
    const size_t bytes = static_cast<size_t>(b.w) * b.h * 4;
    if (resampledBytes_ + bytes > kResampledBudget) return nullptr;  // over budget: scale while drawing
    SDL_Surface* small = shrink(e.pixels, {b.sx, b.sy, b.sw, b.sh}, b.w, b.h);
    if (!small) return nullptr;
    bake(small, b.flipX, b.flipY, b.tint);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, small);
    SDL_FreeSurface(small);
    if (!t) return nullptr;
    const bool opaque = e.opaque && (b.tint & 0xFF) == 0xFF;
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    resampled_[full] = {t, frame_, bytes};
    resampledBytes_ += bytes;
    return t;
}

void SdlTextures::endFrame() {
    ++frame_;
    if (frame_ % 30 != 0) return;
    for (auto it = resampled_.begin(); it != resampled_.end();) {
        if (frame_ - it->second.lastFrame > kResampledFrames) {
            SDL_DestroyTexture(it->second.texture);
            resampledBytes_ -= it->second.bytes;
            it = resampled_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace aj

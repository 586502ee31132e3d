#include "platform/render/sdl_textures.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/log.h"
#include "platform/render/sdl_qoi.h"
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

/// Whether `b` is a size the software path makes copies of.
bool bakeable(const SdlTextures::Baked& b) { return b.w > 0 && b.h > 0 && b.w <= 4096 && b.h <= 4096; }

/// Whether `b` is the whole picture at its own size, unmirrored and untinted: the picture itself.
bool wholePicture(const SdlTextures::Baked& b, int w, int h) {
    return !b.flipX && !b.flipY && b.tint == 0xFFFFFFFF && b.sx == 0 && b.sy == 0 && b.sw == w && b.sh == h &&
           b.w == w && b.h == h;
}

std::string bakedKey(std::string_view name, const SdlTextures::Baked& b) {
    char key[160];
    std::snprintf(key, sizeof key, "/%d,%d,%d,%d>%dx%d%c%c%08x", b.sx, b.sy, b.sw, b.sh, b.w, b.h, b.flipX ? 'x' : '-',
                  b.flipY ? 'y' : '-', b.tint);
    return std::string(name) + key;
}

bool readFile(const std::filesystem::path& file, std::vector<uint8_t>& bytes) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    bytes.resize(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    return static_cast<bool>(
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())));
}

SdlTextures::Decoded unreadable(std::string why) {
    SdlTextures::Decoded d;
    d.error = std::move(why);
    return d;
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
void bakeInPlace(SDL_Surface* s, bool flipX, bool flipY, uint32_t tint) {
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

void SurfaceFree::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

SdlTextures::SdlTextures(SDL_Renderer* renderer, const SpriteCatalog& catalog, bool software)
    : renderer_(renderer), catalog_(catalog), software_(software) {
    const uint32_t white = 0xFFFFFFFF, magenta = 0xFFFF00FF;
    white_ = fromPixels(renderer_, 1, 1, &white);
    standIn_ = fromPixels(renderer_, 1, 1, &magenta);
    dot_ = makeDot(renderer_);
}

SdlTextures::~SdlTextures() {
    for (auto& [key, r] : resampled_) SDL_DestroyTexture(r.texture);
    for (auto& [name, e] : byName_)
        if (e.texture && e.texture != standIn_) SDL_DestroyTexture(e.texture);
    for (SDL_Texture* t : {white_, dot_, standIn_})
        if (t) SDL_DestroyTexture(t);
}

SdlTextures::Detail SdlTextures::detailFor(const SpriteCatalog& catalog, std::string_view name, float w, float h,
                                           float partW, float partH) {
    const SpriteInfo* info = catalog.find(std::string(name));
    if (!info || info->halfFile.empty()) return Detail::Whole;
    // A pixel of slack: drawn sizes are rounded floats.
    const bool fits = std::fabs(w) <= std::fabs(partW) * info->halfWidth + 1 &&
                      std::fabs(h) <= std::fabs(partH) * info->halfHeight + 1;
    return fits ? Detail::Half : Detail::Whole;
}

SdlTextures::Entry& SdlTextures::entry(std::string_view name, Detail detail) {
    const std::string key(name);
    auto it = byName_.find(key);
    if (it != byName_.end() && (detail == Detail::Half || it->second.detail == Detail::Whole)) return it->second;
    Decoded d = decode(catalog_, key, detail);
    if (it != byName_.end() && !d.surface) {  // the half stays; asking again would read again
        log().warning("sprite '" + key + "': its whole picture cannot be loaded (" + d.error +
                      "); drawn from the half");
        it->second.detail = Detail::Whole;
        return it->second;
    }
    return install(key, d);
}

SdlTextures::Entry& SdlTextures::install(const std::string& name, Decoded& d) {
    if (auto it = byName_.find(name); it != byName_.end()) release(name, it->second);
    return byName_[name] = finish(name, d);
}

void SdlTextures::release(const std::string& name, Entry& e) {
    if (e.texture && e.texture != standIn_) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    const std::string prefix = name + "/";  // copies are keyed "<name>/<part and size>"
    for (auto it = resampled_.begin(); it != resampled_.end();) {
        if (it->first.compare(0, prefix.size(), prefix) == 0) {
            SDL_DestroyTexture(it->second.texture);
            resampledBytes_ -= it->second.bytes;
            it = resampled_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlTextures::sprite(std::string_view name, Detail detail) {
    Entry& e = entry(name, detail);
    if (!e.texture) {  // software: the first draw that cannot use a resampled copy
        e.texture = SDL_CreateTextureFromSurface(renderer_, e.pixels.get());
        if (e.texture) {
            SDL_SetTextureBlendMode(e.texture, e.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        } else {
            log().warning("sprite '" + std::string(name) + "' cannot be loaded (" + SDL_GetError() +
                          "); drawn as a magenta stand-in");
            e.texture = standIn_;
        }
    }
    return e.texture;
}

std::pair<int, int> SdlTextures::size(std::string_view name, Detail detail) {
    const Entry& e = entry(name, detail);
    return {e.w, e.h};
}

SdlTextures::Decoded SdlTextures::decode(const SpriteCatalog& catalog_, const std::string& name, Detail detail) {
    Decoded d;
    if (const ImageData* img = catalog_.image(name)) {
        SDL_Surface* view =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img->rgba.data()), img->width, img->height, 32,
                                               img->width * 4, SDL_PIXELFORMAT_ABGR8888);
        d.surface.reset(view ? SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
        if (view) SDL_FreeSurface(view);
        if (!d.surface) return unreadable(SDL_GetError());
        d.opaque = isOpaque(d.surface.get());
        return d;
    }
    const SpriteInfo* info = catalog_.find(name);
    const bool half = detail == Detail::Half && info && !info->halfFile.empty();
    const std::filesystem::path file = catalog_.file(name, half);
    if (file.extension() == ".qoi") {
        std::vector<uint8_t> bytes;
        if (!readFile(file, bytes)) return unreadable(file.string() + ": cannot be read");
        const QoiPicture q = decodeQoi(bytes, d.error);
        d.surface.reset(q.surface);
        d.opaque = q.opaque;
        if (!d.surface) d.error = file.string() + ": " + d.error;
    } else {
        SurfacePtr raw(IMG_Load(file.string().c_str()));
        if (!raw) return unreadable(IMG_GetError());
        if (raw->format->format != SDL_PIXELFORMAT_ARGB8888) {
            // The software target is ARGB: blits from the same format need no conversion.
            raw.reset(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            if (!raw) return unreadable(SDL_GetError());
        }
        d.opaque = isOpaque(raw.get());
        d.surface = std::move(raw);
    }
    d.detail = half ? Detail::Half : Detail::Whole;
    return d;
}

SdlTextures::Entry SdlTextures::finish(const std::string& name, Decoded& d) {
    Entry e;
    if (d.surface) {
        e.w = d.surface->w;
        e.h = d.surface->h;
        e.detail = d.detail;
        e.opaque = d.opaque;
        if (software_) {
            e.pixels = std::move(d.surface);  // drawn from resampled copies; the texture waits
            return e;
        }
        e.texture = SDL_CreateTextureFromSurface(renderer_, d.surface.get());
        if (!e.texture) d.error = SDL_GetError();
        d.surface.reset();  // the GPU holds the pixels now
    }
    if (!e.texture) {
        log().warning("sprite '" + name + "' cannot be loaded (" + d.error + "); drawn as a magenta stand-in");
        return {standIn_, nullptr, 1, 1, Detail::Whole, true};
    }
    SDL_SetTextureBlendMode(e.texture, e.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return e;
}

SurfacePtr SdlTextures::bake(SDL_Surface* pixels, const Baked& b) {
    if (!pixels || !bakeable(b) || wholePicture(b, pixels->w, pixels->h)) return nullptr;
    SurfacePtr copy(shrink(pixels, {b.sx, b.sy, b.sw, b.sh}, b.w, b.h));
    if (copy) bakeInPlace(copy.get(), b.flipX, b.flipY, b.tint);
    return copy;
}

SdlTextures::DecodedSprites SdlTextures::decodeAll(const SpriteCatalog& catalog, Wanted wanted, const BakePlan& plan) {
    // One entry a sprite, at the most detail asked for it.
    std::sort(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    wanted.erase(
        std::unique(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        wanted.end());
    // The largest first, so no big picture is left to decode alone at the end.
    auto pixels = [&catalog](const std::pair<std::string, Detail>& w) {
        const SpriteInfo* i = catalog.find(w.first);
        if (!i) return 0LL;
        const bool half = w.second == Detail::Half && !i->halfFile.empty();
        return half ? static_cast<long long>(i->halfWidth) * i->halfHeight
                    : static_cast<long long>(i->width) * i->height;
    };
    std::stable_sort(wanted.begin(), wanted.end(), [&](const auto& a, const auto& b) { return pixels(a) > pixels(b); });
    const size_t n = wanted.size();
    DecodedSprites done(n);
    const size_t threads = std::min<size_t>(n, std::max(1u, std::thread::hardware_concurrency()));
    // Every picture is read before any copy is made: the plan may wait (for the renderer to be
    // chosen), and the reading need not.
    std::atomic<size_t> nextRead{0}, nextCopy{0};
    std::barrier allRead(static_cast<std::ptrdiff_t>(std::max<size_t>(threads, 1)));
    auto work = [&] {
        for (size_t i = nextRead++; i < n; i = nextRead++)
            done[i] = {wanted[i].first, decode(catalog, wanted[i].first, wanted[i].second)};
        if (!plan) return;
        allRead.arrive_and_wait();
        for (size_t i = nextCopy++; i < n; i = nextCopy++) {
            Decoded& d = done[i].second;
            if (!d.surface) continue;
            for (const Baked& b : plan(done[i].first, d.surface->w, d.surface->h))
                if (SurfacePtr copy = bake(d.surface.get(), b)) d.baked.emplace_back(b, std::move(copy));
        }
    };
    std::vector<std::thread> pool;
    for (size_t i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    return done;
}

void SdlTextures::adopt(DecodedSprites decoded) {
    for (auto& [name, d] : decoded) {
        if (auto it = byName_.find(name); it != byName_.end()) {
            const bool better = d.surface && d.detail == Detail::Whole && it->second.detail == Detail::Half;
            if (!better) continue;
        }
        Entry& e = install(name, d);
        if (!e.pixels) continue;
        for (auto& [b, copy] : d.baked) {
            const std::string key = bakedKey(name, b);
            const size_t bytes = static_cast<size_t>(b.w) * b.h * 4;
            if (resampled_.count(key) || resampledBytes_ + bytes > kResampledBudget) continue;
            keep(key, copy.get(), e.opaque && (b.tint & 0xFF) == 0xFF);
        }
    }
}

void SdlTextures::prefetch(const std::vector<std::pair<std::string_view, Detail>>& wanted) {
    Wanted todo;
    for (const auto& [name, detail] : wanted) {
        auto it = byName_.find(std::string(name));
        if (it == byName_.end() || (detail == Detail::Whole && it->second.detail == Detail::Half))
            todo.emplace_back(name, detail);
    }
    if (!todo.empty()) adopt(decodeAll(catalog_, std::move(todo)));
}

SDL_Texture* SdlTextures::keep(const std::string& key, SDL_Surface* copy, bool opaque) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, copy);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const size_t bytes = static_cast<size_t>(copy->w) * copy->h * 4;
    resampled_[key] = {t, frame_, bytes};
    resampledBytes_ += bytes;
    return t;
}

SDL_Texture* SdlTextures::baked(std::string_view name, Detail detail, const Baked& b) {
    if (!software_ || !bakeable(b)) return nullptr;
    Entry& e = entry(name, detail);
    if (!e.pixels) return nullptr;
    if (wholePicture(b, e.w, e.h)) return sprite(name, detail);
    const std::string key = bakedKey(name, b);
    auto it = resampled_.find(key);
    if (it != resampled_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture;
    }
    const size_t bytes = static_cast<size_t>(b.w) * b.h * 4;
    if (resampledBytes_ + bytes > kResampledBudget) return nullptr;  // over budget: scale while drawing
    SurfacePtr copy = bake(e.pixels.get(), b);
    return copy ? keep(key, copy.get(), e.opaque && (b.tint & 0xFF) == 0xFF) : nullptr;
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

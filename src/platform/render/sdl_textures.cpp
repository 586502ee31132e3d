/*
 * Loads catalog sprites and hands out what the renderer draws: a texture of the picture or, for a
 * software renderer, copies already resampled, mirrored and tinted at the drawn size. byId_ holds
 * one picture a sprite and resampled_ the copies made from it, counted in resampledBytes_. Reading
 * and decoding need no renderer and run on several threads in decodeAll(); adopt() then makes the
 * textures on the caller's thread. Both tables are stamped with frame_, which endFrame() advances
 * and compares to let go of what was not drawn, so it must run once after each frame's draws.
 */
#include "platform/render/sdl_textures.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include <SDL.h>

#include "platform/core/bounded_read.h"
#include "platform/core/log.h"
#include "platform/render/image_decode.h"
#include "platform/render/sdl_picture_copy.h"
#include "platform/render/sdl_qoi.h"
#include "platform/render/sdl_qoi_resampled.h"
#include "platform/render/sprite_catalog.h"

namespace aj {

namespace {
constexpr size_t kResampledBudget = 96u << 20;  // bytes of resampled copies kept at most
constexpr uint64_t kResampledFrames = 120;      // frames a size stays unused before it goes
constexpr uint64_t kChangingFrames = 4;         // ...or once the sprite is drawn at yet another size,
constexpr int kSmallCopiesPerScreen = 4;        // unless all its copies hold a quarter of a screen or less
constexpr uint64_t kPictureFrames = 30;         // frames a decoded picture stays without new copies
constexpr long long kLargePixels = 1 << 20;     // pictures read only once their copies are known
constexpr long long kPackedPixels = 1 << 19;    // copies held packed, unpacked as they are drawn

// The rows at `argb` must be tightly packed, w * 4 bytes apart. The texture has its own copy of
// the pixels; null when it cannot be made.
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
            // Distance of the pixel's centre from the middle, as a fraction of the radius of 16.
            const float d = std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f) / (n / 2.0f);
            // Solid up to 5/6 of the radius, then fading to nothing at the rim: d = 0.9 gives 0.6,
            // d = 1 gives 0. The colour stays white so that a tint can set it.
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

/// The copy as text, for the log.
std::string describe(const std::string& name, const SdlTextures::Baked& b) {
    char key[160];
    // Six ints of at most 11 characters, the tint and the separators come to 82 at most, so the
    // buffer cannot cut the text short. A 64 x 64 part drawn at 32 x 32, mirrored sideways, reads
    // "/0,0,64,64>32x32x-ffffffff" after the name.
    std::snprintf(key, sizeof key, "/%d,%d,%d,%d>%dx%d%c%c%08x", b.sx, b.sy, b.sw, b.sh, b.w, b.h, b.flipX ? 'x' : '-',
                  b.flipY ? 'y' : '-', b.tint);
    return name + key;
}

bool readFile(const std::filesystem::path& file, std::vector<uint8_t>& bytes) {
    FileRead r = readWholeFile(file, read_cap::kPicture);  // a regular file, and never gigabytes
    // The bytes are handed over even after a failed read, so callers go by the result.
    bytes = std::move(r.bytes);
    return r.ok();
}

/// The picture's size at `detail` as the sprite index gives it (0 x 0 when it is not there).
std::pair<int, int> indexedSize(const SpriteCatalog& catalog, const std::string& name, SdlTextures::Detail detail) {
    const SpriteInfo* i = catalog.find(name);
    if (!i) return {0, 0};
    if (detail == SdlTextures::Detail::Half && !i->halfFile.empty()) return {i->halfWidth, i->halfHeight};
    return {i->width, i->height};
}

// The width stays 0, which is how finish() and decodeAll() tell a failure from a picture.
SdlTextures::Decoded unreadable(std::string why) {
    SdlTextures::Decoded d;
    d.error = std::move(why);
    return d;
}

}  // namespace

void SurfaceFree::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

size_t SdlTextures::CopyKeyHash::operator()(const CopyKey& k) const {
    const Baked& b = k.baked;
    uint64_t h = k.sprite;
    // Fields are packed in pairs into 64 bits. The casts through uint32_t keep a negative
    // coordinate from spreading its sign over the other half.
    for (const uint64_t v : {static_cast<uint64_t>(static_cast<uint32_t>(b.sx)) << 32 | static_cast<uint32_t>(b.sy),
                             static_cast<uint64_t>(static_cast<uint32_t>(b.sw)) << 32 | static_cast<uint32_t>(b.sh),
                             static_cast<uint64_t>(static_cast<uint32_t>(b.w)) << 32 | static_cast<uint32_t>(b.h),
                             static_cast<uint64_t>(b.tint) << 2 | (b.flipX ? 2u : 0u) | (b.flipY ? 1u : 0u)})
        h = (h ^ v) * 0x9E3779B97F4A7C15ull;
    // Multiplying carries changes only upwards, so the high bits are folded back into the low
    // ones, which hash tables often pick buckets by.
    return static_cast<size_t>(h ^ h >> 29);
}

SdlTextures::SdlTextures(SDL_Renderer* renderer, const SpriteCatalog& catalog, bool software)
    : renderer_(renderer), catalog_(catalog), software_(software) {
    const uint32_t white = 0xFFFFFFFF, magenta = 0xFFFF00FF;
    white_ = fromPixels(renderer_, 1, 1, &white);
    standIn_ = fromPixels(renderer_, 1, 1, &magenta);
    dot_ = makeDot(renderer_);
}

// Entries that failed to load share standIn_, so the loop over them passes it by and it is
// destroyed once, with the other shared textures. The renderer must still exist.
SdlTextures::~SdlTextures() {
    for (auto& [key, r] : resampled_)
        if (r.texture) SDL_DestroyTexture(r.texture);
    for (auto& [id, e] : byId_)
        if (e.texture && e.texture != standIn_) SDL_DestroyTexture(e.texture);
    for (SDL_Texture* t : {white_, dot_, standIn_, tile_})
        if (t) SDL_DestroyTexture(t);
}

SdlTextures::Detail SdlTextures::detailFor(const SpriteCatalog& catalog, uint32_t sprite, float w, float h, float partW,
                                           float partH) {
    // partW and partH are fractions of the picture, and signs do not matter. With a half 400 wide,
    // drawing half its width at 200.8 fits, since 0.5 * 400 + 1 = 201; at 202 the whole picture is
    // needed.
    const SpriteInfo* info = catalog.find(sprite);
    if (!info || info->halfFile.empty()) return Detail::Whole;
    // A pixel of slack: drawn sizes are rounded floats.
    const bool fits = std::fabs(w) <= std::fabs(partW) * info->halfWidth + 1 &&
                      std::fabs(h) <= std::fabs(partH) * info->halfHeight + 1;
    return fits ? Detail::Half : Detail::Whole;
}

// Finds the sprite's entry, loading it when missing or when the whole picture is asked and only
// the half is held. A held whole picture also answers a request for the half, so the entry can be
// larger than asked for. Stamping `drawn` is what keeps the sprite through a scene change.
SdlTextures::Entry& SdlTextures::entry(uint32_t sprite, Detail detail) {
    auto it = byId_.find(sprite);
    if (it != byId_.end() && (detail == Detail::Half || it->second.detail == Detail::Whole)) {
        it->second.drawn = frame_;
        return it->second;
    }
    const std::string name = catalog_.spriteName(sprite);
    Decoded d = decode(catalog_, name, detail);
    if (it != byId_.end() && !d.surface) {  // the half stays; asking again would read again
        log().warning("sprite '" + name + "': its whole picture cannot be loaded (" + d.error +
                      "); drawn from the half");
        it->second.detail = Detail::Whole;
        it->second.drawn = frame_;
        return it->second;
    }
    return install(sprite, d);
}

// Releases the earlier entry first, because its texture and copies were made from the picture
// being replaced. The new one counts as drawn in this frame, so sprites fetched ahead survive a
// scene change at its end.
SdlTextures::Entry& SdlTextures::install(uint32_t sprite, Decoded& d) {
    ++generation_;
    if (auto it = byId_.find(sprite); it != byId_.end()) release(sprite, it->second);
    Entry& e = byId_[sprite] = finish(catalog_.spriteName(sprite), d);
    e.drawn = e.copied = frame_;
    return e;
}

// Frees everything made from the picture but leaves the entry in byId_, for the caller to replace
// or erase.
void SdlTextures::release(uint32_t sprite, Entry& e) {
    ++generation_;
    if (e.texture && e.texture != standIn_) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    e.pixels.reset();
    for (auto it = resampled_.begin(); it != resampled_.end();) {
        // letGo() already moves the iterator on.
        if (it->first.sprite == sprite) letGo(it);
        else ++it;
    }
}

// Gives the decoded pixels, reading the file again when they were dropped. Each call restarts the
// wait after which endFrame() drops them.
SDL_Surface* SdlTextures::picture(uint32_t sprite, Entry& e) {
    e.copied = frame_;
    if (!e.pixels) {
        const std::string& name = catalog_.spriteName(sprite);
        Decoded d = decode(catalog_, name, e.detail);
        // Copies name their part in pixels of the size the entry recorded, so a picture that comes
        // back at another size cannot be used for them.
        if (!d.surface || d.surface->w != e.w || d.surface->h != e.h) {
            log().warning("sprite '" + name + "': its picture cannot be read again (" +
                          (d.error.empty() ? "its size changed" : d.error) + ")");
            return nullptr;
        }
        e.pixels = std::move(d.surface);
    }
    return e.pixels.get();
}

SDL_Texture* SdlTextures::sprite(uint32_t sprite, Detail detail) {
    Entry& e = entry(sprite, detail);
    if (!e.texture) {  // software: the first draw that cannot use a resampled copy
        SDL_Surface* px = picture(sprite, e);
        e.texture = px ? SDL_CreateTextureFromSurface(renderer_, px) : nullptr;
        if (e.texture) {
            // Opaque pictures are drawn without blending, which spares reading the target.
            SDL_SetTextureBlendMode(e.texture, e.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            e.pixels.reset();  // the texture holds the pixels now
        } else {
            log().warning("sprite '" + catalog_.spriteName(sprite) + "' cannot be loaded (" + SDL_GetError() +
                          "); drawn as a magenta stand-in");
            // Stored in the entry, so the load is not tried again at every draw; baked() also
            // checks for it.
            e.texture = standIn_;
        }
    }
    return e.texture;
}

// The size of the picture held, which may be the whole one when the half was asked. Parts for
// baked() are measured in these pixels.
std::pair<int, int> SdlTextures::size(uint32_t sprite, Detail detail) {
    const Entry& e = entry(sprite, detail);
    return {e.w, e.h};
}

size_t SdlTextures::heldPictures() const {
    return static_cast<size_t>(
        std::count_if(byId_.begin(), byId_.end(), [](const auto& kv) { return kv.second.pixels != nullptr; }));
}

// Looks for the picture in the catalog's memory first, then in its file, and gives ARGB8888 pixels
// either way. It uses no renderer, so decodeAll() can run it on several threads. QOI files state
// in their header whether they are opaque; other pictures have their pixels looked through.
SdlTextures::Decoded SdlTextures::decode(const SpriteCatalog& catalog_, const std::string& name, Detail detail) {
    Decoded d;
    if (const ImageData* img = catalog_.image(name)) {
        // The view borrows the catalog's bytes and is only read, hence the const_cast. The
        // conversion allocates its own pixels, so the view can be freed straight after.
        SDL_Surface* view =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img->rgba.data()), img->width, img->height, 32,
                                               img->width * 4, SDL_PIXELFORMAT_ABGR8888);
        d.surface.reset(view ? SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
        if (view) SDL_FreeSurface(view);
        if (!d.surface) return unreadable(SDL_GetError());
        d.opaque = isOpaque(d.surface.get());
        d.w = d.surface->w;
        d.h = d.surface->h;
        return d;
    }
    const SpriteInfo* info = catalog_.find(name);
    const bool half = detail == Detail::Half && info && !info->halfFile.empty();
    const std::filesystem::path file = catalog_.file(name, half);
    if (file.extension() == ".qoi") {
        std::vector<uint8_t> bytes;
        if (!readFile(file, bytes)) return unreadable(file.string() + ": cannot be read");
        // decodeQoi() already gives ARGB8888, so no conversion follows.
        const QoiPicture q = decodeQoi(bytes, d.error);
        d.surface.reset(q.surface);
        d.opaque = q.opaque;
        if (!d.surface) return unreadable(file.string() + ": " + d.error);
    } else {
        std::vector<uint8_t> bytes;
        if (!readFile(file, bytes)) return unreadable(loggable(file) + ": cannot be read");
        std::optional<ImageData> png = decodeImage(bytes, d.error);
        if (!png) return unreadable(loggable(file) + ": " + d.error);
        // The software target is ARGB: blits from the same format need no conversion.
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(png->rgba.data(), png->width, png->height, 32,
                                                               png->width * 4, SDL_PIXELFORMAT_ABGR8888);
        SurfacePtr raw(view ? SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
        if (view) SDL_FreeSurface(view);
        if (!raw) return unreadable(SDL_GetError());
        d.opaque = isOpaque(raw.get());
        d.surface = std::move(raw);
    }
    d.w = d.surface->w;
    d.h = d.surface->h;
    d.detail = half ? Detail::Half : Detail::Whole;
    return d;
}

// Prepares copies without decoding a pixel: it reads the file, checks the header and each copy,
// and keeps the compressed bytes for keepStreamed(). An empty result means that at least one copy
// needs the decoded picture, and the caller falls back on decode().
SdlTextures::Decoded SdlTextures::decodeStreamed(const SpriteCatalog& catalog, const std::string& name, Detail detail,
                                                 const std::vector<Baked>& copies) {
    Decoded d;
    const SpriteInfo* info = catalog.find(name);
    const bool half = detail == Detail::Half && info && !info->halfFile.empty();
    const std::filesystem::path file = catalog.file(name, half);
    if (catalog.image(name) || file.extension() != ".qoi" || !readFile(file, d.file)) return {};
    const std::optional<QoiHeader> header = readQoiHeader(d.file, d.error);
    if (!header) return {};
    // One unsuitable copy refuses them all, as the picture would have to be decoded for it anyway.
    // The bounds are those resampledQoiRows() demands.
    for (const Baked& b : copies)
        if (!bakeable(b) || wholePicture(b, header->width, header->height) || b.sw <= 0 || b.sh <= 0 || b.sx < 0 ||
            b.sy < 0 || b.sx + b.sw > header->width || b.sy + b.sh > header->height)
            return {};
    d.streamed = copies;
    d.w = header->width;
    d.h = header->height;
    d.opaque = header->opaque;
    d.detail = half ? Detail::Half : Detail::Whole;
    return d;
}

SdlTextures::Entry SdlTextures::finish(const std::string& name, Decoded& d) {
    Entry e;
    if (d.w > 0) {
        e.w = d.w;
        e.h = d.h;
        e.detail = d.detail;
        e.opaque = d.opaque;
        if (software_) {
            e.pixels = std::move(d.surface);  // drawn from resampled copies; the texture waits
            return e;
        }
        // A texture needs the decoded pixels, so a result that holds only file bytes or copies
        // will not do without the software path.
        e.texture = d.surface ? SDL_CreateTextureFromSurface(renderer_, d.surface.get()) : nullptr;
        if (!e.texture) d.error = d.surface ? SDL_GetError() : "no picture kept for a texture";
        d.surface.reset();  // the GPU holds the pixels now
    }
    if (!e.texture) {
        log().warning("sprite '" + name + "' cannot be loaded (" + d.error + "); drawn as a magenta stand-in");
        Entry standIn;
        standIn.texture = standIn_;
        standIn.opaque = true;
        return standIn;
    }
    SDL_SetTextureBlendMode(e.texture, e.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return e;
}

// Null means there is no copy to use: the size is out of range, the picture itself would do, or
// resampling failed. Mirroring and tinting change the copy in place and leave the picture as it
// was.
SurfacePtr SdlTextures::bake(SDL_Surface* pixels, const Baked& b) {
    if (!pixels || !bakeable(b) || wholePicture(b, pixels->w, pixels->h)) return nullptr;
    SurfacePtr copy(resample(pixels, {b.sx, b.sy, b.sw, b.sh}, b.w, b.h));
    if (copy) mirrorAndTint(copy.get(), b.flipX, b.flipY, b.tint);
    return copy;
}

// Works in two passes over one list shared by all threads: first read the pictures, then make the
// copies the plan asks for. The plan is called from several threads at once and must allow that.
// Without a plan the second pass is left out and each picture is decoded whole.
SdlTextures::DecodedSprites SdlTextures::decodeAll(const SpriteCatalog& catalog, Wanted wanted, const BakePlan& plan) {
    // One entry a sprite, at the most detail asked for it.
    std::sort(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    // unique() keeps the first of each name, which the sort has made the most detailed.
    wanted.erase(
        std::unique(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        wanted.end());
    // The largest first, so no big picture is left to decode alone at the end.
    auto pixels = [&catalog](const std::pair<std::string, Detail>& w) {
        const auto [pw, ph] = indexedSize(catalog, w.first, w.second);
        return static_cast<long long>(pw) * ph;
    };
    std::stable_sort(wanted.begin(), wanted.end(), [&](const auto& a, const auto& b) { return pixels(a) > pixels(b); });
    const size_t n = wanted.size();
    DecodedSprites done(n);
    // hardware_concurrency() may give 0 when it does not know, hence the floor of 1. There are
    // never more threads than pictures.
    const size_t threads = std::min<size_t>(n, std::max(1u, std::thread::hardware_concurrency()));
    // Every picture is read before any copy is made: the plan may wait (for the renderer to be
    // chosen), and the reading need not. Large pictures wait for the plan: when every draw has a
    // copy, they are resampled as they are read and never held whole.
    std::atomic<size_t> nextRead{0}, nextCopy{0};
    // The count must match the threads that run work(): threads - 1 in the pool and the caller.
    // With nothing wanted, the caller still runs it alone, hence at least 1.
    std::barrier allRead(static_cast<std::ptrdiff_t>(std::max<size_t>(threads, 1)));
    auto work = [&] {
        // The atomic counter gives each index to one thread, so the elements of `done` need no
        // lock.
        for (size_t i = nextRead++; i < n; i = nextRead++) {
            done[i].first = wanted[i].first;
            if (!plan || pixels(wanted[i]) < kLargePixels)
                done[i].second = decode(catalog, wanted[i].first, wanted[i].second);
        }
        if (!plan) return;
        // The copying pass may hand a picture to another thread than the one that read it; the
        // barrier makes sure the reading is finished and visible by then.
        allRead.arrive_and_wait();
        for (size_t i = nextCopy++; i < n; i = nextCopy++) {
            const std::string& name = done[i].first;
            Decoded& d = done[i].second;
            if (d.w == 0) {  // a large picture, not read yet
                const auto [pw, ph] = indexedSize(catalog, name, wanted[i].second);
                // The size comes from the sprite index, as the file has not been opened yet.
                const std::vector<Baked> copies = plan(name, pw, ph);
                if (!copies.empty()) d = decodeStreamed(catalog, name, wanted[i].second, copies);
                // Streamed copies are made in adopt(), since they are written into textures. If
                // streaming was refused, the picture is decoded whole and takes the same path as
                // the small ones.
                if (d.w > 0) continue;
                d = decode(catalog, name, wanted[i].second);
            }
            if (!d.surface) continue;
            bool allCopied = true;  // then the picture itself is not needed
            const std::vector<Baked> copies = plan(name, d.surface->w, d.surface->h);
            for (const Baked& b : copies)
                if (SurfacePtr copy = bake(d.surface.get(), b)) {
                    // Packing happens here, on the worker, so adopt() only has to store the
                    // result.
                    if (packs(b)) d.packed.emplace_back(b, pack(copy.get()));
                    else d.baked.emplace_back(b, std::move(copy));
                } else {
                    allCopied = false;
                }
            // An empty plan says nothing about how the sprite is drawn, so its picture is kept.
            if (allCopied && !copies.empty()) d.surface.reset();
        }
    };
    std::vector<std::thread> pool;
    for (size_t i = 1; i < threads; ++i) pool.emplace_back(work);
    // The calling thread takes a share too, which is why the pool starts at 1.
    work();
    for (auto& t : pool) t.join();
    return done;
}

// Installs what decodeAll() made and turns its copies into cache entries. A sprite already held is
// left alone unless the new picture is whole and the held one is the half.
void SdlTextures::adopt(DecodedSprites decoded) {
    for (auto& [name, d] : decoded) {
        const uint32_t sprite = catalog_.spriteId(name);
        if (auto it = byId_.find(sprite); it != byId_.end()) {
            const bool better = d.w > 0 && d.detail == Detail::Whole && it->second.detail == Detail::Half;
            if (!better) continue;
        }
        Entry& e = install(sprite, d);
        if (e.texture == standIn_) continue;
        // A key already present is passed over, because storing it again would lose its texture
        // and count its bytes twice. The budget test takes the unpacked size even for packed
        // copies: 1024 x 512 asks for 2 MiB of room.
        auto fits = [this](const CopyKey& key) {
            return !resampled_.count(key) &&
                   resampledBytes_ + static_cast<size_t>(key.baked.w) * key.baked.h * 4 <= kResampledBudget;
        };
        const bool opaque = e.opaque;
        for (auto& [b, copy] : d.baked) {
            // The low byte of the tint is its alpha. An opaque picture tinted 0xFFFFFF80 must
            // still be blended.
            if (const CopyKey key{sprite, b}; fits(key)) keep(key, copy.get(), opaque && (b.tint & 0xFF) == 0xFF);
            copy.reset();  // one copy at a time held twice, as its texture is made
        }
        for (auto& [b, copy] : d.packed)
            if (const CopyKey key{sprite, b}; fits(key)) keep(key, std::move(copy), opaque && (b.tint & 0xFF) == 0xFF);
        d.packed.clear();
        for (const Baked& b : d.streamed)
            if (const CopyKey key{sprite, b}; fits(key)) keepStreamed(key, d.file, opaque && (b.tint & 0xFF) == 0xFF);
        d.file = {};  // the file is read again for a copy made later
    }
}

// Loads ahead what entry() would otherwise load at the first draw, leaving out sprites held in
// enough detail. The plan is passed on for a software renderer only, since copies are of no use to
// the other path.
void SdlTextures::prefetch(const std::vector<std::pair<uint32_t, Detail>>& wanted, const BakePlan& plan) {
    Wanted todo;
    for (const auto& [sprite, detail] : wanted) {
        auto it = byId_.find(sprite);
        if (it == byId_.end() || (detail == Detail::Whole && it->second.detail == Detail::Half))
            todo.emplace_back(catalog_.spriteName(sprite), detail);
    }
    if (!todo.empty()) adopt(decodeAll(catalog_, std::move(todo), software_ ? plan : BakePlan{}));
}

// 1024 x 512 is exactly 1 << 19 pixels and is packed; 1023 x 512 is not.
bool SdlTextures::packs(const Baked& b) {
    // Packed rows come top to bottom; a copy mirrored upside down is rare enough to keep whole.
    return static_cast<long long>(b.w) * b.h >= kPackedPixels && !b.flipY;
}

// One streaming texture serves all packed copies, so its content lasts only until the next tile is
// written. If it cannot be made the result is null, and the next call tries again.
SDL_Texture* SdlTextures::tile() {
    if (!tile_)
        tile_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  PackedCopy::kTileWidth, PackedCopy::kTileHeight);
    return tile_;
}

// The surface stays the caller's. The key must not be in resampled_ yet and the budget must have
// been checked, as neither is looked at here.
SdlTextures::Copy SdlTextures::keep(const CopyKey& key, SDL_Surface* copy, bool opaque) {
    if (packs(key.baked)) return keep(key, pack(copy), opaque);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, copy);
    if (!t) return {};
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    Resampled& r = resampled_[key] = {};
    r.texture = t;
    r.opaque = opaque;
    r.lastFrame = frame_;
    r.bytes = static_cast<size_t>(copy->w) * copy->h * 4;
    resampledBytes_ += r.bytes;
    return copyOf(r);
}

// A copy with rows missing or of another size than its key is refused rather than drawn wrong.
SdlTextures::Copy SdlTextures::keep(const CopyKey& key, PackedCopy copy, bool opaque) {
    if (!copy.complete() || copy.width() != key.baked.w || copy.height() != key.baked.h) return {};
    Resampled& r = resampled_[key] = {};
    r.packed = std::make_unique<PackedCopy>(std::move(copy));
    r.opaque = opaque;
    r.lastFrame = frame_;
    // The packed size is what counts against the budget, and letGo() later subtracts this same
    // number.
    r.bytes = r.packed->bytes();
    resampledBytes_ += r.bytes;
    return copyOf(r);
}

PackedCopy SdlTextures::pack(SDL_Surface* copy) {
    PackedCopy p(copy->w, copy->h);
    SDL_LockSurface(copy);
    // Rows are stepped by pitch, as SDL may pad them beyond w * 4 bytes.
    for (int y = 0; y < copy->h; ++y)
        p.addRow(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(copy->pixels) + y * copy->pitch));
    SDL_UnlockSurface(copy);
    return p;
}

// Makes a copy straight from the file's bytes, so the decoded picture is never held. Large copies
// are packed row by row; the others are written directly into the memory of a locked texture. An
// empty Copy means failure, and nothing is left in the cache.
SdlTextures::Copy SdlTextures::keepStreamed(const CopyKey& key, std::span<const uint8_t> file, bool opaque) {
    const Baked& b = key.baked;
    std::string error;
    auto failed = [&] {
        log().warning("sprite copy '" + describe(catalog_.spriteName(key.sprite), b) + "' cannot be made (" + error +
                      ")");
        return Copy{};
    };
    if (packs(b)) {
        PackedCopy p(b.w, b.h);
        std::vector<uint32_t> row(static_cast<size_t>(b.w));
        const bool made = resampledQoiRows(
            file, b.sx, b.sy, b.sw, b.sh, b.w, b.h,
            [&](int, const uint32_t* from) {
                // The row handed out is read-only, so mirroring and tinting work on a buffer of
                // our own. packs() has ruled out flipY, which would need the rows in the opposite
                // order.
                std::copy_n(from, b.w, row.data());
                mirrorAndTintRow(row.data(), b.w, b.flipX, b.tint);
                p.addRow(row.data());
            },
            error);
        return made ? keep(key, std::move(p), opaque) : failed();
    }
    // Only a streaming texture can be locked and written in place.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, b.w, b.h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!t || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
        if (t) SDL_DestroyTexture(t);
        return {};
    }
    const bool made = resampledQoiInto(file, b.sx, b.sy, b.sw, b.sh, b.w, b.h, pixels, pitch, error);
    // The surface is a view over the locked pixels, so that mirrorAndTint() can work on them;
    // freeing it leaves them alone. This has to come before the unlock, which hands the pixels to
    // the renderer.
    if (made)
        if (SDL_Surface* view =
                SDL_CreateRGBSurfaceWithFormatFrom(pixels, b.w, b.h, 32, pitch, SDL_PIXELFORMAT_ARGB8888)) {
            mirrorAndTint(view, b.flipX, b.flipY, b.tint);
            SDL_FreeSurface(view);
        }
    SDL_UnlockTexture(t);
    if (!made) {
        SDL_DestroyTexture(t);
        return failed();
    }
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    Resampled& r = resampled_[key] = {};
    r.texture = t;
    r.opaque = opaque;
    r.lastFrame = frame_;
    r.bytes = static_cast<size_t>(b.w) * b.h * 4;
    resampledBytes_ += r.bytes;
    return copyOf(r);
}

// Gives a copy ready to draw without scaling, from the cache or newly made. An empty result means
// that the caller has to draw the sprite's own texture, scaled. The checks go from cheap to dear:
// cached copy, budget, streaming from the file, and last the decoded picture.
SdlTextures::Copy SdlTextures::baked(uint32_t sprite, Detail detail, const Baked& b) {
    if (!software_ || !bakeable(b)) return {};
    Entry& e = entry(sprite, detail);
    if (e.texture == standIn_) return {};
    // At its own size the picture needs no copy, so its texture is used and nothing counts against
    // the budget.
    if (wholePicture(b, e.w, e.h)) return {this->sprite(sprite, detail), nullptr, false};
    const CopyKey key{sprite, b};
    auto it = resampled_.find(key);
    if (it != resampled_.end()) {
        it->second.lastFrame = frame_;
        return copyOf(it->second);
    }
    const size_t bytes = static_cast<size_t>(b.w) * b.h * 4;
    if (resampledBytes_ + bytes > kResampledBudget) return {};  // over budget: scale while drawing
    // A sprite growing, shrinking or fading draws a new copy every frame: the ones it has left
    // behind are let go at the end of the frame rather than kept for seconds.
    if (std::find(resized_.begin(), resized_.end(), sprite) == resized_.end()) resized_.push_back(sprite);
    // A size after a quiet while (a scene shown again) is read from the file as it is made when
    // it can be; sizes in quick succession (a sprite growing) are made from the decoded picture.
    const bool opaque = e.opaque && (b.tint & 0xFF) == 0xFF;
    // If the last copy was made in frame 100 and the picture has been dropped, a new size in frame
    // 131 is streamed (31 > 30). That sets `copied` to 131, so another size in frame 140 decodes
    // the picture and keeps it for those that follow.
    if (!e.pixels && frame_ - e.copied > kPictureFrames) {
        e.copied = frame_;
        const Decoded d = decodeStreamed(catalog_, catalog_.spriteName(sprite), e.detail, {b});
        // A file whose size no longer matches the entry is not used, since the part is measured in
        // the entry's pixels.
        if (d.w == e.w && d.h == e.h)
            if (const Copy c = keepStreamed(key, d.file, opaque)) return c;
    }
    SurfacePtr copy = bake(picture(sprite, e), b);
    return copy ? keep(key, copy.get(), opaque) : Copy{};
}

// Renews the stamp of a copy that is still wanted though not drawn in this frame. It loads nothing
// and makes nothing: a sprite not held, or held in less detail than asked, is passed over.
void SdlTextures::keepCopy(uint32_t sprite, Detail detail,
                           const std::function<std::optional<Baked>(int w, int h)>& copyFor) {
    if (!software_) return;
    const auto e = byId_.find(sprite);
    if (e == byId_.end() || (detail == Detail::Whole && e->second.detail == Detail::Half)) return;
    // The caller works out the copy from the size held, so that the key matches the one baked()
    // stored.
    const std::optional<Baked> b = copyFor(e->second.w, e->second.h);
    if (!b || !bakeable(*b)) return;
    if (auto it = resampled_.find({sprite, *b}); it != resampled_.end()) it->second.lastFrame = frame_;
}

// Leaves the iterator on the next copy, so a loop calling this must not advance it as well. Copies
// must be removed through here, or resampledBytes_ would no longer match what is held.
void SdlTextures::letGo(Copies::iterator& it) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    resampledBytes_ -= it->second.bytes;
    it = resampled_.erase(it);
}

// Lets go in stages: sprites an ended scene left behind, copies of sprites that keep changing
// size, decoded pictures no longer copied from, and last the copies unused for long. The first two
// compare with the frame just drawn, so they come before frame_ is advanced.
void SdlTextures::endFrame(Paint paint, bool sceneChanged) {
    if (sceneChanged)
        for (auto it = byId_.begin(); it != byId_.end();) {
            if (it->second.drawn != frame_) {
                release(it->first, it->second);
                it = byId_.erase(it);
            } else {
                ++it;
            }
        }
    // The sizes a small sprite pulses through are all kept, rather than resampled again each
    // time round; sprite sizes grow with the screen, so this allowance does too.
    int outW = 0, outH = 0;
    if (!resized_.empty()) SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // A quarter of the screen's bytes at four a pixel: 1920 x 1080 allows a sprite 2,073,600 bytes
    // of copies before the old ones are dropped early.
    const size_t smallCopies = static_cast<size_t>(outW) * outH * 4 / kSmallCopiesPerScreen;
    for (const uint32_t sprite : resized_) {
        auto ofSprite = [sprite](const auto& kv) { return kv.first.sprite == sprite; };
        size_t bytes = 0;
        for (const auto& kv : resampled_)
            if (ofSprite(kv)) bytes += kv.second.bytes;
        if (bytes <= smallCopies) continue;
        for (auto it = resampled_.begin(); it != resampled_.end();) {
            // The last few sizes are kept even over the allowance, so a copy on screen now is not
            // thrown away.
            if (frame_ - it->second.lastFrame > kChangingFrames && ofSprite(*it)) letGo(it);
            else ++it;
        }
    }
    resized_.clear();
    ++frame_;
    // Looked at every 30 frames, so a picture goes 31 to 60 frames after its last new copy.
    // picture() reads it again if it is needed later.
    if (frame_ % 30 == 0)
        for (auto& [id, e] : byId_)
            if (e.pixels && frame_ - e.copied > kPictureFrames) e.pixels.reset();
    // Sizes unused for a while go only after a whole frame, where every copy on screen was drawn;
    // a region repaint leaves the copies of still sprites outside it untouched.
    if (paint != Paint::Whole || frame_ - sweptAt_ < 30) return;
    // Set only when a sweep really runs, so after a series of region repaints the next whole frame
    // sweeps at once.
    sweptAt_ = frame_;
    for (auto it = resampled_.begin(); it != resampled_.end();) {
        if (frame_ - it->second.lastFrame > kResampledFrames) letGo(it);
        else ++it;
    }
}

size_t SdlTextures::heldCopies(std::string_view name) const {
    const uint32_t sprite = catalog_.spriteId(name);
    return static_cast<size_t>(
        std::count_if(resampled_.begin(), resampled_.end(), [&](const auto& kv) { return kv.first.sprite == sprite; }));
}

}  // namespace aj

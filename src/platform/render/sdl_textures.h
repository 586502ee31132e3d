#pragma once
// Sprite textures of one SDL renderer, loaded from the build's pictures (QOI, or PNG) on first use.
// A missing or broken picture draws as a magenta stand-in, reported once per sprite.
//
// A sprite drawn no larger than its half-size picture (the build makes one of most: the art has
// twice the pixels a 1024x768 window shows) is loaded from that, at a quarter of the pixels to
// read and keep; drawn larger, its whole picture replaces the half.
//
// The software renderer scales and blends slowly but blits 1:1 quickly, so for it each sprite is
// drawn from copies resampled at the pixel sizes it is drawn at (a small cache, emptied of sizes
// not drawn for a while); its full-size texture is made only for a draw that needs one. A large
// copy (a backdrop's) is held packed (packed_copy.h) and unpacked tile by tile as it is drawn, so
// the window's own pixels are the only screenful held. Each
// picture is held once: the decoded picture only while copies are being made from it (read again
// from its file when a new size needs it later; a large one is resampled straight from the file
// to the sizes it is drawn at, never decoded whole), the GPU's texture alone. When the scene changes,
// every picture its first frame does not draw is let go with its copies. Fully opaque pictures
// draw without blending.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/packed_copy.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace aj {

class SpriteCatalog;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

class SdlTextures {
public:
    SdlTextures(SDL_Renderer* renderer, const SpriteCatalog& catalog, bool software);
    ~SdlTextures();
    SdlTextures(const SdlTextures&) = delete;
    SdlTextures& operator=(const SdlTextures&) = delete;

    /// The pictures of a sprite, by size.
    enum class Detail : uint8_t { Half, Whole };
    /// What drawing `part` (0..1 of each side) of the sprite at w x h pixels needs: the half
    /// picture when it has as many pixels, else the whole.
    /// Sprites go by their number in the catalog (SpriteCatalog::spriteId).
    static Detail detailFor(const SpriteCatalog& catalog, uint32_t sprite, float w, float h, float partW, float partH);
    Detail detailFor(uint32_t sprite, float w, float h, float partW, float partH) const {
        return detailFor(catalog_, sprite, w, h, partW, partH);
    }

    /// The sprite's texture, at least at `detail` (the stand-in when it cannot be loaded); never null.
    SDL_Texture* sprite(uint32_t sprite, Detail detail = Detail::Whole);
    /// The decoded picture sprite(sprite, detail) was made from, read again if let go; null if unreadable.
    SDL_Surface* pixels(uint32_t sprite, Detail detail) { return picture(sprite, entry(sprite, detail)); }
    /// Pixel size of the texture sprite(sprite, detail) gives (1x1 for the stand-in).
    std::pair<int, int> size(uint32_t sprite, Detail detail = Detail::Whole);
    /// What a software copy bakes in: the part of the texture, the size, mirroring and tint.
    struct Baked {
        int sx = 0, sy = 0, sw = 0, sh = 0;  ///< texture pixels
        int w = 0, h = 0;                    ///< drawn pixels
        bool flipX = false, flipY = false;
        uint32_t tint = 0xFFFFFFFF;  ///< RGBA, 8 bits each
        bool operator==(const Baked&) const = default;
    };
    /// A software copy, to draw 1:1 untinted: a texture, or packed tiles (with whether the copy
    /// is opaque, so drawn unblended).
    struct Copy {
        SDL_Texture* texture = nullptr;
        const PackedCopy* packed = nullptr;
        bool opaque = false;
        explicit operator bool() const { return texture || packed; }
    };
    /// Software renderers: a copy of the sprite's picture at `detail` (the pixels of size())
    /// with `b` baked in; none when there is none (the stand-in, or over the cache's budget).
    Copy baked(uint32_t sprite, Detail detail, const Baked& b);
    /// Whether a copy of w x h pixels is held packed.
    static bool packs(const Baked& b);
    /// A streaming texture of one packed tile's size, for drawing packed copies through.
    SDL_Texture* tile();
    SDL_Texture* white() const { return white_; }  ///< 1x1, for plain rectangles
    SDL_Texture* dot() const { return dot_; }      ///< a soft round dot
    SDL_Texture* standIn() const { return standIn_; }

    /// A picture read from its file, not yet a texture.
    struct Decoded {
        SurfacePtr surface;  ///< ARGB8888; none: unreadable, or not kept as every draw has its copy
        int w = 0, h = 0;    ///< pixels of the picture; 0: unreadable
        Detail detail = Detail::Whole;
        bool opaque = false;
        std::string error;                                 ///< why there is no surface
        std::vector<std::pair<Baked, SurfacePtr>> baked;   ///< software copies made ahead
        std::vector<std::pair<Baked, PackedCopy>> packed;  ///< ...and those of them held packed
        /// Software copies of a large picture to resample from `file` straight into their
        /// textures, as they are adopted: neither the picture nor the copies held twice.
        std::vector<Baked> streamed;
        std::vector<uint8_t> file;
    };
    using DecodedSprites = std::vector<std::pair<std::string, Decoded>>;
    /// Reads a sprite's picture at `detail` (the whole one when it has no half); needs no
    /// renderer and is safe on several threads at once.
    static Decoded decode(const SpriteCatalog& catalog, const std::string& name, Detail detail);
    /// A QOI picture's file and the copies `copies` to resample from it as it is read (the
    /// picture itself never held); unreadable (w 0) when one of them is the picture itself.
    static Decoded decodeStreamed(const SpriteCatalog& catalog, const std::string& name, Detail detail,
                                  const std::vector<Baked>& copies);
    /// The copy `b` describes, made from a decoded picture; safe on several threads at once.
    /// Null when `b` needs none (the whole picture at its own size) or it cannot be made.
    static SurfacePtr bake(SDL_Surface* pixels, const Baked& b);
    /// The copies to make ahead of a sprite whose picture is w x h pixels (the whole picture at
    /// its own size for a draw that needs the picture itself); called on the decoding threads.
    using BakePlan = std::function<std::vector<Baked>(const std::string& name, int w, int h)>;
    using Wanted = std::vector<std::pair<std::string, Detail>>;
    /// Reads the sprites' pictures at the details asked in parallel, largest first, and makes
    /// the copies `plan` asks for; needs no renderer (so it can run while the window opens). A
    /// picture whose every draw has its copy is not kept; a large one is read only once the plan
    /// is known, and when every draw has its copy, resampled from its file as it is read.
    static DecodedSprites decodeAll(const SpriteCatalog& catalog, Wanted wanted, const BakePlan& plan = {});
    /// Turns decoded pictures (and copies made ahead) into textures.
    void adopt(DecodedSprites decoded);
    /// Loads the sprites not loaded yet at the details asked, decoding their pictures in
    /// parallel (a scene's first frame needs many at once) and making the copies `plan` asks
    /// for; a frame that then draws one sprite at several sizes draws each from the same picture.
    void prefetch(const std::vector<std::pair<uint32_t, Detail>>& wanted, const BakePlan& plan = {});
    /// Software renderers, for a draw not repainted this frame (outside a region repaint's
    /// regions) but still on screen: keeps the copy it is drawn with, as if drawn now. `copyFor`
    /// gives that copy from the held picture's pixel size; nothing is loaded.
    void keepCopy(uint32_t sprite, Detail detail, const std::function<std::optional<Baked>(int w, int h)>& copyFor);
    /// Sprites drawn at a size (or tint) new to the cache this frame; at its end their other
    /// copies not drawn for a few frames go (unless kept with keepCopy(), or all of them are small).
    const std::vector<uint32_t>& resized() const { return resized_; }
    /// Whether a frame was painted whole, or only in regions.
    enum class Paint : uint8_t { Whole, Regions };
    /// Once per painted frame: forgets the copies sprites drawn at a new size left behind, and
    /// decoded pictures no copy was made from for a while; after a whole frame also the sizes
    /// not drawn for a while; with `sceneChanged`, lets go of every sprite this frame did not draw.
    void endFrame(Paint paint, bool sceneChanged = false);
    /// Sprites held, how many of them keep their decoded picture, and resampled copies, all or
    /// one sprite's (tests).
    size_t heldSprites() const { return byId_.size(); }
    size_t heldPictures() const;
    size_t heldCopies() const { return resampled_.size(); }
    size_t heldCopies(std::string_view name) const;
    /// Grows whenever a sprite's picture is loaded, replaced or let go: a draw of that sprite
    /// may look different than before under the same name.
    uint64_t generation() const { return generation_; }
    const SpriteCatalog& catalog() const { return catalog_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;  // software: made on first need
        SurfacePtr pixels;               // software: the decoded picture, while copies are made from it
        int w = 1, h = 1;
        Detail detail = Detail::Whole;  // Whole also when there is nothing better to load
        bool opaque = false;
        uint64_t drawn = 0;   // frame it was last asked for
        uint64_t copied = 0;  // frame a copy was last made of it
    };
    struct Resampled {
        SDL_Texture* texture = nullptr;  ///< or, for a large copy:
        std::unique_ptr<PackedCopy> packed;
        bool opaque = false;
        uint64_t lastFrame = 0;
        size_t bytes = 0;
    };
    /// A copy is found by its sprite's number and what it bakes in, never by text.
    struct CopyKey {
        uint32_t sprite = 0;
        Baked baked;
        bool operator==(const CopyKey&) const = default;
    };
    struct CopyKeyHash {
        size_t operator()(const CopyKey& k) const;
    };
    using Copies = std::unordered_map<CopyKey, Resampled, CopyKeyHash>;
    Entry& entry(uint32_t sprite, Detail detail);
    /// The entry's decoded picture, read again from its file when it was let go; null when
    /// that fails.
    SDL_Surface* picture(uint32_t sprite, Entry& e);
    Entry finish(const std::string& name, Decoded& d);
    /// Puts a decoded picture in place of the sprite's present one, and its copies with it.
    Entry& install(uint32_t sprite, Decoded& d);
    void release(uint32_t sprite, Entry& e);
    void letGo(Copies::iterator& it);
    /// `copy` kept in the cache under `key`, as a texture or packed; none when it cannot be made.
    Copy keep(const CopyKey& key, SDL_Surface* copy, bool opaque);
    Copy keep(const CopyKey& key, PackedCopy copy, bool opaque);
    /// The same for the copy of the QOI picture in `file`, resampled into the texture's own
    /// pixels (or packed) as the file is read.
    Copy keepStreamed(const CopyKey& key, std::span<const uint8_t> file, bool opaque);
    Copy copyOf(const Resampled& r) const { return {r.texture, r.packed.get(), r.opaque}; }
    static PackedCopy pack(SDL_Surface* copy);
    SDL_Renderer* renderer_;
    const SpriteCatalog& catalog_;
    bool software_;
    std::unordered_map<uint32_t, Entry> byId_;
    Copies resampled_;
    size_t resampledBytes_ = 0;
    uint64_t frame_ = 0;    // painted frames, whole or in regions
    uint64_t sweptAt_ = 0;  // frame the unused sizes were last looked through
    std::vector<uint32_t> resized_;
    uint64_t generation_ = 0;
    SDL_Texture* white_ = nullptr;
    SDL_Texture* dot_ = nullptr;
    SDL_Texture* standIn_ = nullptr;
    SDL_Texture* tile_ = nullptr;
};

}  // namespace aj

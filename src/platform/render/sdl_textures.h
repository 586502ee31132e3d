#pragma once
// Sprite textures of one SDL renderer, loaded from the build's PNGs on first use. A missing or
// broken PNG draws as a magenta stand-in, reported once per sprite.
//
// The software renderer scales and blends slowly but blits 1:1 quickly, so for it each sprite is
// also kept resampled at the pixel sizes it is drawn at (a small cache, emptied of sizes not drawn
// for a while). Fully opaque pictures draw without blending.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace aj {

class SpriteCatalog;

class SdlTextures {
public:
    SdlTextures(SDL_Renderer* renderer, const SpriteCatalog& catalog, bool software);
    ~SdlTextures();
    SdlTextures(const SdlTextures&) = delete;
    SdlTextures& operator=(const SdlTextures&) = delete;

    /// The sprite's texture (the stand-in when it cannot be loaded); never null.
    SDL_Texture* sprite(std::string_view name);
    /// What a software copy bakes in: the part of the texture, the size, mirroring and tint.
    struct Baked {
        int sx = 0, sy = 0, sw = 0, sh = 0;  ///< texture pixels
        int w = 0, h = 0;                    ///< drawn pixels
        bool flipX = false, flipY = false;
        uint32_t tint = 0xFFFFFFFF;          ///< RGBA, 8 bits each
    };
    /// Software renderers: a copy of the sprite with `b` baked in, to draw 1:1 untinted; null
    /// when there is none (the stand-in, or over the cache's budget).
    SDL_Texture* baked(std::string_view name, const Baked& b);
    /// Whether the sprite has no transparent pixel.
    bool opaque(std::string_view name) { return entry(name).opaque; }
    SDL_Texture* white() const { return white_; }  ///< 1x1, for plain rectangles
    SDL_Texture* dot() const { return dot_; }      ///< a soft round dot
    SDL_Texture* standIn() const { return standIn_; }
    /// A picture read from its file, not yet a texture.
    struct Decoded {
        SDL_Surface* surface = nullptr;  ///< ARGB8888; none: unreadable
        bool opaque = false;
    };
    using DecodedSprites = std::vector<std::pair<std::string, Decoded>>;
    /// Reads the named sprites' pictures in parallel; needs no renderer (so it can run while the
    /// window opens).
    static DecodedSprites decodeAll(const SpriteCatalog& catalog, std::vector<std::string> names);
    /// Turns decoded pictures into textures.
    void adopt(DecodedSprites decoded);
    /// Loads the named sprites not loaded yet, decoding their PNGs in parallel (a scene's first
    /// frame needs many at once).
    void prefetch(const std::vector<std::string_view>& names);
    /// Once per frame: forgets resampled sizes not drawn for a while.
    void endFrame();

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // software: ARGB8888 source for resampling
        bool opaque = false;
    };
    struct Resampled {
        SDL_Texture* texture = nullptr;
        uint64_t lastFrame = 0;
        size_t bytes = 0;
    };
    Entry& entry(std::string_view name);
    /// Reads the picture; safe to run on several threads at once.
    static Decoded decode(const SpriteCatalog& catalog, const std::string& name);
    Entry finish(const std::string& name, Decoded d);
    SDL_Renderer* renderer_;
    const SpriteCatalog& catalog_;
    bool software_;
    std::unordered_map<std::string, Entry> byName_;
    std::unordered_map<std::string, Resampled> resampled_;
    size_t resampledBytes_ = 0;
    uint64_t frame_ = 0;
    SDL_Texture* white_ = nullptr;
    SDL_Texture* dot_ = nullptr;
    SDL_Texture* standIn_ = nullptr;
};

}  // namespace aj

#pragma once
// Sprite textures of the page's WebGL context, read from the build's pictures (QOI, or PNG) on
// first use and kept premultiplied. A sprite drawn no larger than its half-size picture is read
// from that; drawn larger, the whole picture replaces it. A missing or broken picture draws as a
// magenta stand-in, reported once per sprite. When the scene changes, every picture its first
// frame does not draw is let go.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace aj {

class SpriteCatalog;

struct WebTexture {
    unsigned id = 0;  ///< GL texture name
    int w = 1, h = 1;
};

/// A GL texture of `w` x `h` straight (not premultiplied) RGBA pixels, rows top to bottom.
WebTexture makeWebTexture(int w, int h, uint8_t* rgba);

class WebTextures {
public:
    explicit WebTextures(const SpriteCatalog& catalog);
    ~WebTextures();
    WebTextures(const WebTextures&) = delete;
    WebTextures& operator=(const WebTextures&) = delete;

    /// The texture to draw `part` (0..1 of each side) of the sprite at w x h pixels with.
    WebTexture sprite(std::string_view name, float w, float h, float partW, float partH);
    WebTexture white() const { return white_; }  ///< 1x1, for plain rectangles
    WebTexture dot() const { return dot_; }      ///< a soft round dot
    /// Once per frame; with `sceneChanged`, lets go of every sprite this frame did not draw.
    void endFrame(bool sceneChanged);
    size_t held() const { return byName_.size(); }

private:
    struct Entry {
        WebTexture t;
        bool half = false;
        bool standIn = false;
        uint64_t drawn = 0;
    };
    Entry load(const std::string& name, bool half);
    const SpriteCatalog& catalog_;
    std::unordered_map<std::string, Entry> byName_;
    uint64_t frame_ = 0;
    WebTexture white_, dot_, standIn_;
};

}  // namespace aj

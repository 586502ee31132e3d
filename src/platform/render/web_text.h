#pragma once
// Text drawn with stb_truetype in the game's font (Andika), laid out as the desktop's SDL_ttf
// does (one em of `pixels`, lines at the font's line gap, broken at spaces to a wrap width):
// rendered once per text, size and style, then kept as a white texture that tints like a sprite.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/render/web_textures.h"

namespace aj {

struct WebTextTexture {
    WebTexture texture;  ///< id 0: nothing to draw (empty text or no font)
    int width = 0, height = 0;
};

class WebText {
public:
    /// Looks for Andika-Regular.ttf and Andika-Bold.ttf in `fontsDir` when text is first drawn
    /// (the page may bring the fonts in after the first frames, which draw none).
    explicit WebText(const std::filesystem::path& fontsDir);
    ~WebText();
    WebText(const WebText&) = delete;
    WebText& operator=(const WebText&) = delete;

    /// `pixels` is the em size; `wrapWidth` > 0 breaks lines there (aligned by `alignX`:
    /// 0 left, 0.5 centre, 1 right).
    WebTextTexture get(std::string_view text, int pixels, bool bold, int wrapWidth, float alignX);
    /// Drops textures not used since the last call (once per frame).
    void endFrame();

private:
    struct Font;
    using Key = std::tuple<std::string, int, bool, int, int>;
    struct Entry {
        WebTextTexture t;
        bool used = true;
    };
    Font* font(bool bold);
    const std::vector<uint8_t>& fontFile(bool bold);
    std::filesystem::path fontsDir_;
    std::vector<uint8_t> files_[2];
    Font* fonts_[2] = {nullptr, nullptr};
    std::map<Key, Entry> cache_;
    bool reported_ = false;
};

}  // namespace aj

#pragma once
// Text drawn with SDL_ttf in the game's font (Andika): rendered once per text, size and style,
// then kept as a white texture that draws tint like a sprite.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace aj {

struct TextTexture {
    SDL_Texture* texture = nullptr;  ///< none: nothing to draw (empty text or no font)
    int width = 0, height = 0;       ///< pixels
};

class SdlText {
public:
    /// Looks for Andika-Regular.ttf and Andika-Bold.ttf in `fontsDir`, then in the system's fonts.
    SdlText(SDL_Renderer* renderer, std::filesystem::path fontsDir);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    /// `pixels` is the em size; `wrapWidth` > 0 breaks lines there (aligned by `alignX`:
    /// 0 left, 0.5 centre, 1 right).
    TextTexture get(std::string_view text, int pixels, bool bold, int wrapWidth, float alignX);

    /// Drops textures not used since the last call (once per frame).
    void endFrame();

private:
    TTF_Font* font(int pixels, bool bold);
    SDL_Renderer* renderer_;
    std::filesystem::path files_[2];
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    using Key = std::tuple<std::string, int, bool, int, int>;
    struct Entry {
        TextTexture t;
        bool used = true;
    };
    std::map<Key, Entry> cache_;
    bool reported_ = false;
};

}  // namespace aj

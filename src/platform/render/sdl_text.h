#pragma once
// Text drawn with SDL_ttf in the game's font (Andika): rendered once per text, size and style,
// then kept as a white texture that draws tint like a sprite. A frame's text can be rendered
// ahead on another thread, before there is a renderer, and adopted later.
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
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

    /// The arguments of one get().
    struct Request {
        std::string text;
        int pixels = 0;
        bool bold = false;
        int wrapWidth = 0;
        float alignX = 0;
    };
    using Fonts = std::map<std::pair<int, bool>, TTF_Font*>;
    using Key = std::tuple<std::string, int, bool, int, int>;
    /// Text rendered ahead, and the fonts opened for it; closes them unless adopted.
    struct Rendered {
        Fonts fonts;
        std::vector<std::pair<Key, SDL_Surface*>> texts;  ///< null: nothing to draw
        Rendered() = default;
        Rendered(Rendered&& o) noexcept;
        Rendered& operator=(Rendered&& o) noexcept;
        ~Rendered();
    };
    /// Renders the requests' pixels without a renderer, loading SDL_ttf when there are any;
    /// nothing else may use it until this returns.
    static Rendered render(const std::filesystem::path& fontsDir, const std::vector<Request>& requests);
    /// Makes textures of text rendered ahead; get() then finds them.
    void adopt(Rendered rendered);

private:
    static std::array<std::filesystem::path, 2> fontFiles(const std::filesystem::path& fontsDir);
    /// The cache key of a get(); none when there is nothing to draw.
    static bool keyOf(std::string_view text, int pixels, bool bold, int wrapWidth, float alignX, Key& key);
    static SDL_Surface* renderKey(TTF_Font* font, const Key& key);
    static TTF_Font* open(const std::filesystem::path& file, int pixels);
    TTF_Font* font(int pixels, bool bold);
    TextTexture textureOf(SDL_Surface* surface);
    SDL_Renderer* renderer_;
    std::array<std::filesystem::path, 2> files_;
    Fonts fonts_;
    struct Entry {
        TextTexture t;
        bool used = true;
    };
    std::map<Key, Entry> cache_;
    bool reported_ = false;
};

}  // namespace aj

#pragma once
// Paints a DrawList with an SDL renderer (a window's GPU renderer or the software renderer of
// an offscreen surface). Outside the camera's viewport the screen is black (letterbox).
#include <filesystem>

#include "platform/render/draw_list.h"
#include "platform/render/sdl_text.h"
#include "platform/render/sdl_textures.h"

struct SDL_Renderer;

namespace aj {

class SpriteCatalog;

class SdlPainter {
public:
    /// `fontsDir` holds the Andika font files (the build's assets/fonts).
    SdlPainter(SDL_Renderer* renderer, const SpriteCatalog& catalog, const std::filesystem::path& fontsDir);

    /// Pixels of the render target.
    Vec2 outputSize() const;
    void paint(const DrawList& list);
    SdlTextures& textures() { return textures_; }

private:
    void drawSprite(const DrawCommand& d);
    void drawQuad(SDL_Texture* t, const DrawCommand& d, bool exactSize = false);
    void drawText(const DrawCommand& d);
    SDL_Renderer* renderer_;
    bool software_;
    SdlTextures textures_;
    SdlText text_;
};

}  // namespace aj

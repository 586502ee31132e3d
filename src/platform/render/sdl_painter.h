#pragma once
// Paints a DrawList with an SDL renderer (a window's GPU renderer, or a software renderer of a
// window or an offscreen surface). Outside the camera's viewport the screen is black (letterbox).
#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "platform/render/draw_list.h"
#include "platform/render/frame_damage.h"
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
    /// Software renderers: repaints only `regions` of what the target shows, given the pixels
    /// each of `list`'s commands covers (`bounds`, in order). False, with the target partly
    /// painted, when a draw cannot be cut at a region's edge and still give the pixels a full
    /// paint gives (a scaled picture crossing it): then paint() the whole frame.
    bool paintRegions(const DrawList& list, const std::vector<PixelRect>& regions,
                      const std::vector<PixelRect>& bounds);
    /// The pixels a command may paint (a little over, never under), before its clip.
    PixelRect bounds(const DrawCommand& d);
    /// Loads what `which` of `list`'s commands draw and is not loaded yet.
    void prefetch(const DrawList& list, const std::vector<uint32_t>& which);
    SdlTextures& textures() { return textures_; }
    bool software() const { return software_; }

    /// A frame's pictures and text, made ready without a renderer.
    struct Prepared {
        SdlTextures::DecodedSprites sprites;
        SdlText::Rendered text;
    };
    /// Reads the pictures `list` draws and renders its text on worker threads, so it can run
    /// while the window opens. `software` tells, once the renderer is chosen, whether it draws in
    /// software; then the pictures are also resampled to the sizes `list` draws them at. Nothing
    /// else may use SDL_ttf until the result is ready.
    static std::future<Prepared> prepare(const SpriteCatalog& catalog, const std::filesystem::path& fontsDir,
                                         const DrawList& list, std::shared_future<bool> software);
    /// Takes over what prepare() made; painting `list` then loads nothing more.
    void adopt(Prepared prepared);

private:
    /// Clears to the letterbox and the background inside the current clip.
    void fillBackground(const DrawList& list, bool clearFirst);
    /// Draws the commands whose bounds meet `region` (all of them without one).
    void drawCommands(const DrawList& list, const PixelRect* region, const std::vector<PixelRect>* bounds);
    /// Where a text command's texture goes.
    DrawCommand textQuad(const DrawCommand& d, const TextTexture& tt) const;
    void drawSprite(const DrawCommand& d);
    void drawFill(const DrawCommand& d);
    /// A packed copy blitted 1:1 with its top left at (x0, y0), tile by tile within the clip.
    void drawPacked(const PackedCopy& copy, bool opaque, int x0, int y0);
    void drawQuad(SDL_Texture* t, const DrawCommand& d, bool exactSize = false);
    /// Software: a picture scaled far past the screen (too large for a resampled copy) drawn from
    /// the on-screen part of its scaled pixels, kept while it stays put; false when not such a draw.
    bool drawOversized(uint32_t sprite, SdlTextures::Detail detail, const DrawCommand& d);
    void drawText(const DrawCommand& d);
    SDL_Renderer* renderer_;
    bool software_;
    SdlTextures textures_;
    SdlText text_;
    std::string scene_;  // of the last frame painted: a new one lets go of the pictures it does not draw
    const PixelRect* region_ = nullptr;  // the region being repainted, if any
    PixelRect clip_;                     // where the draws now land: their clip, within the region
    bool regionExact_ = true;            // whether every draw so far gave what a full paint gives
    std::vector<std::pair<uint32_t, SdlTextures::Detail>> wanted_;  // kept from frame to frame
    struct Oversized {
        SDL_Texture* picture = nullptr;
        uint64_t pictures = 0;  // the textures' generation: a picture replaced may reuse its address
        PixelRect src, dst;     // as SDL places the draw: dst in whole pixels, cut towards zero
        bool operator==(const Oversized&) const = default;
    };
    struct TextureFree {
        void operator()(SDL_Texture* t) const;
    };
    Oversized oversizedSeen_;  // the last such draw; a second alike (it stays put) gets its part kept
    Oversized oversizedKept_;
    std::unique_ptr<SDL_Texture, TextureFree> oversizedPart_;
    PixelRect oversizedAt_;  // where the kept part goes on screen
};

}  // namespace aj

/*
 * Renders in software into a surface in memory, from which single pixels are read or a whole
 * picture is saved. SDL queues draw calls, so both paths flush the renderer before they touch the
 * surface.
 */
#include "platform/render/sdl_offscreen.h"

#include "platform/render/sdl_image_library.h"

#include <cctype>

#include <SDL.h>

namespace aj {

SdlOffscreen::SdlOffscreen(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        error_ = SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) error_ = SDL_GetError();
}

SdlOffscreen::~SdlOffscreen() {
    // The renderer draws into the surface, so it has to go first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Vec2 SdlOffscreen::size() const {
    return surface_ ? Vec2{static_cast<float>(surface_->w), static_cast<float>(surface_->h)} : Vec2{};
}

Color SdlOffscreen::pixel(int x, int y) const {
    if (renderer_) SDL_RenderFlush(renderer_);
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    // Rows are pitch bytes apart, which may be more than width times 4.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    const uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
    // The format packs a pixel as 0xAARRGGBB: 0xFF336699 gives red 0.2, green 0.4 and blue 0.6.
    return {((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f, 1};
}

bool SdlOffscreen::savePicture(const std::filesystem::path& file) {
    if (!surface_) return false;
    SDL_RenderFlush(renderer_);
    std::string ext = file.extension().string();
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // JPEG keeps pictures of the game small enough to put in a README.
    const bool jpeg = ext == ".jpg" || ext == ".jpeg";
    const SdlImageLibrary* img = sdlImage();
    // A missing library counts as failure too; sdlImage() has then already set the SDL error
    // copied below.
    const int failed = !img   ? -1
                       : jpeg ? img->saveJpg(surface_, file.string().c_str(), 80)
                              : img->savePng(surface_, file.string().c_str());
    if (failed != 0) {
        error_ = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace aj

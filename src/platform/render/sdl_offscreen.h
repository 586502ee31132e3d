#pragma once
// A software renderer drawing into a surface in memory: screenshots, pixel tests, benchmarks.
// Needs no display and no SDL video.
#include <filesystem>
#include <string>

#include "platform/core/math.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace aj {

class SdlOffscreen {
public:
    /// A width x height target; check ok() (error() says why not).
    SdlOffscreen(int width, int height);
    ~SdlOffscreen();
    SdlOffscreen(const SdlOffscreen&) = delete;
    SdlOffscreen& operator=(const SdlOffscreen&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }
    Vec2 size() const;

    /// The colour of one pixel (alpha is always 1).
    Color pixel(int x, int y) const;
    /// Writes the picture as JPEG for a .jpg or .jpeg name, otherwise as PNG; false with error()
    /// on failure.
    bool savePicture(const std::filesystem::path& file);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string error_;
};

}  // namespace aj

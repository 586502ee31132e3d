/*
 * Reads the badge sprite's QOI file, stretches it onto a square ARGB surface and gives that to
 * SDL; on any failure the icon stays as it was.
 */
#include "app/window_icon.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/render/sdl_qoi.h"
#include "platform/render/sprite_catalog.h"
#include "platform/storage/atomic_file.h"

namespace aj {

namespace {
constexpr const char* kBadge = "logo_badge";
/// Large enough for a dock; desktops scale the icon down themselves.
constexpr int kIconPixels = 128;
}  // namespace

void setWindowIcon(SDL_Window* window, const SpriteCatalog& sprites) {
    const auto file = sprites.file(kBadge, true);
    const auto bytes = readFileBytes(file);
    // Stands as the reason when there are no bytes, since decodeQoi does not run then.
    std::string error = "cannot be read";
    QoiPicture picture;
    if (bytes) picture = decodeQoi(*bytes, error);
    if (!picture.surface) {
        log().warning("the window keeps the default icon: " + file.string() + " " + error);
        return;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kIconPixels, kIconPixels, 32, SDL_PIXELFORMAT_ARGB8888);
    if (icon && SDL_SoftStretchLinear(picture.surface, nullptr, icon, nullptr) == 0) SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon, and freeing a null surface does nothing.
    SDL_FreeSurface(icon);
    SDL_FreeSurface(picture.surface);
}

}  // namespace aj

/*
 * Binds four SDL_image functions at run time and shares one table of them, or null when the
 * library is not usable.
 */
#include "platform/render/sdl_image_library.h"

#include <optional>

#include <SDL.h>

#include "platform/core/shared_library.h"

namespace aj {

namespace {

std::optional<SdlImageLibrary> load() {
    SharedLibrary lib("libSDL2_image-2.0.so.0");
    SdlImageLibrary img{};
    lib.resolve("IMG_Load", img.load)
        .resolve("IMG_Load_RW", img.loadRw)
        .resolve("IMG_SavePNG", img.savePng)
        .resolve("IMG_SaveJPG", img.saveJpg);
    if (!lib.usable("PNG and JPEG pictures are not read")) return std::nullopt;
    return img;
}

}  // namespace

const SdlImageLibrary* sdlImage() {
    static const std::optional<SdlImageLibrary> lib = load();  // thread-safe, once
    // Set on every failed call, so SDL_GetError gives this reason and not an older one.
    if (!lib) SDL_SetError("SDL_image is not available");
    return lib ? &*lib : nullptr;
}

}  // namespace aj

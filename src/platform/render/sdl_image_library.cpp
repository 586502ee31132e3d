#include "platform/render/sdl_image_library.h"

#include <optional>
#include <string>

#include <SDL.h>

#include "platform/core/log.h"

namespace aj {

namespace {

template <class F>
bool resolve(void* lib, const char* name, F& fn) {
    fn = reinterpret_cast<F>(SDL_LoadFunction(lib, name));
    return fn != nullptr;
}

std::optional<SdlImageLibrary> load() {
    void* lib = SDL_LoadObject("libSDL2_image-2.0.so.0");  // kept open for the program's life
    SdlImageLibrary img{};
    if (!lib || !resolve(lib, "IMG_Load", img.load) || !resolve(lib, "IMG_Load_RW", img.loadRw) ||
        !resolve(lib, "IMG_SavePNG", img.savePng) || !resolve(lib, "IMG_SaveJPG", img.saveJpg)) {
        log().warning(std::string("no SDL_image (") + SDL_GetError() + "); PNG and JPEG pictures are not read");
        return std::nullopt;
    }
    return img;
}

}  // namespace

const SdlImageLibrary* sdlImage() {
    static const std::optional<SdlImageLibrary> lib = load();  // thread-safe, once
    if (!lib) SDL_SetError("SDL_image is not available");
    return lib ? &*lib : nullptr;
}

}  // namespace aj

#include "platform/render/sdl_ttf_library.h"

#include <mutex>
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

std::optional<SdlTtfLibrary> load() {
    void* lib = SDL_LoadObject("libSDL2_ttf-2.0.so.0");  // kept open for the program's life
    SdlTtfLibrary t{};
    if (!lib || !resolve(lib, "TTF_Init", t.init) || !resolve(lib, "TTF_Quit", t.quit) ||
        !resolve(lib, "TTF_WasInit", t.wasInit) || !resolve(lib, "TTF_OpenFont", t.openFont) ||
        !resolve(lib, "TTF_CloseFont", t.closeFont) ||
        !resolve(lib, "TTF_SetFontWrappedAlign", t.setFontWrappedAlign) ||
        !resolve(lib, "TTF_RenderUTF8_Blended_Wrapped", t.renderUtf8BlendedWrapped)) {
        log().error(std::string("no SDL_ttf (") + SDL_GetError() + "); text is not drawn");
        return std::nullopt;
    }
    return t;
}

const std::optional<SdlTtfLibrary>& loaded(bool loadNow) {
    static std::once_flag once;
    static std::optional<SdlTtfLibrary> lib;
    if (loadNow) std::call_once(once, [] { lib = load(); });
    return lib;
}

}  // namespace

const SdlTtfLibrary* sdlTtf() {
    static std::mutex setUp;
    const auto& lib = loaded(true);
    if (!lib) return nullptr;
    std::lock_guard lock(setUp);
    if (!lib->wasInit() && lib->init() != 0) return nullptr;
    return &*lib;
}

void quitSdlTtf() {
    if (const auto& lib = loaded(false); lib && lib->wasInit()) lib->quit();
}

}  // namespace aj

/*
 * Resolves the SDL_ttf entry points from the shared library at run time and hands them out as a
 * table of function pointers. sdlTtf() loads the table and then initialises the library under a
 * lock; quitSdlTtf() looks only at what is already loaded, so shutting down does not trigger a
 * load.
 */
#include "platform/render/sdl_ttf_library.h"

#include <mutex>
#include <optional>

#include <SDL.h>

#include "platform/core/shared_library.h"

namespace aj {

namespace {

std::optional<SdlTtfLibrary> load() {
    SharedLibrary lib("libSDL2_ttf-2.0.so.0");
    SdlTtfLibrary t{};
    lib.resolve("TTF_Init", t.init)
        .resolve("TTF_Quit", t.quit)
        .resolve("TTF_WasInit", t.wasInit)
        .resolve("TTF_OpenFont", t.openFont)
        .resolve("TTF_CloseFont", t.closeFont)
        .resolve("TTF_SetFontWrappedAlign", t.setFontWrappedAlign)
        .resolve("TTF_RenderUTF8_Blended_Wrapped", t.renderUtf8BlendedWrapped);
    if (!lib.usable("text is not drawn", LogLevel::Error)) return std::nullopt;
    return t;
}

const std::optional<SdlTtfLibrary>& loaded(bool loadNow) {
    static std::once_flag once;
    static std::optional<SdlTtfLibrary> lib;
    // A failed load is kept as well: the flag is spent, so later calls get the empty optional
    // without trying again.
    if (loadNow) std::call_once(once, [] { lib = load(); });
    return lib;
}

}  // namespace

const SdlTtfLibrary* sdlTtf() {
    static std::mutex setUp;
    const auto& lib = loaded(true);
    if (!lib) {
        SDL_SetError("SDL_ttf is not available");
        return nullptr;
    }
    std::lock_guard lock(setUp);
    // Asked on each call so that a quit is followed by a fresh init; the lock keeps two threads
    // from both seeing zero and initialising twice.
    if (!lib->wasInit() && lib->init() != 0) return nullptr;
    return &*lib;
}

void quitSdlTtf() {
    if (const auto& lib = loaded(false); lib && lib->wasInit()) lib->quit();
}

}  // namespace aj

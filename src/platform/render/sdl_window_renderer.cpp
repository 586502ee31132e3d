#include "platform/render/sdl_window_renderer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/core/log.h"

namespace aj {

namespace {

/// Whether the window's X server offers none of the ways OpenGL reaches a GPU from it: DRI3 or
/// DRI2 (Mesa's drivers) or NV-GLX (NVIDIA's). False when it cannot tell, or on other displays.
bool displayWithoutGpu(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
    std::error_code ec;
    if (std::filesystem::exists("/dev/dxg", ec)) return false;  // WSL: Mesa reaches the GPU without DRI
    // SDL loads libX11 itself; the game does not link it.
    void* x11 = SDL_LoadObject("libX11.so.6");
    if (!x11) return false;
    using List = char** (*)(Display*, int*);
    using Free = int (*)(char**);
    auto list = reinterpret_cast<List>(SDL_LoadFunction(x11, "XListExtensions"));
    auto release = reinterpret_cast<Free>(SDL_LoadFunction(x11, "XFreeExtensionList"));
    bool gpu = true;
    int n = 0;
    if (char** names = list && release ? list(wm.info.x11.display, &n) : nullptr) {
        gpu = std::any_of(names, names + n, [](const char* e) {
            return !std::strcmp(e, "DRI3") || !std::strcmp(e, "DRI2") || !std::strcmp(e, "NV-GLX");
        });
        release(names);
    }
    SDL_UnloadObject(x11);
    return !gpu;
#else
    (void)window;
    return false;
#endif
}

/// The GL_RENDERER string of an OpenGL renderer's context (current once it is created); empty
/// for other renderers.
std::string glRendererName(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* s = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
    return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace

bool isSoftwareGl(std::string_view glRenderer) {
    std::string s(glRenderer);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* cpu :
         {"llvmpipe", "softpipe", "swrast", "software rasterizer", "software renderer", "gdi generic", "swr ("})
        if (s.find(cpu) != std::string::npos) return true;
    return false;
}

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
    // A software renderer draws straight into the window; by default SDL would show its pixels
    // through an OpenGL texture, starting the very OpenGL it avoids.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const bool userChoice = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (!userChoice && displayWithoutGpu(window)) {
        log().info("the display offers no GPU; drawing in software");
    } else {
        SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!r) {
            log().info(std::string("no GPU renderer (") + SDL_GetError() + "); drawing in software");
        } else {
            const std::string gl = userChoice ? std::string() : glRendererName(r);
            if (!isSoftwareGl(gl)) return r;
            log().info("OpenGL draws on the CPU here (" + gl + "); drawing in software");
            SDL_DestroyRenderer(r);
        }
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace aj

#pragma once
// The renderer of a game window. On a GPU that is SDL's OpenGL renderer. Without one, Mesa's
// OpenGL is a software rasteriser (llvmpipe): on Xvfb it takes about 100 ms and a hundred MiB
// to start and draws no faster than SDL's own software renderer, which needs neither. So the
// software renderer draws where the display offers no direct rendering, or where OpenGL names
// a software rasteriser; SDL_RENDER_DRIVER, when set, still decides.
#include <string_view>

struct SDL_Renderer;
struct SDL_Window;

namespace aj {

/// The window's renderer, or null (SDL_GetError() says why). The software renderer draws
/// straight into the window and does not wait for the display: check its flags for vsync.
SDL_Renderer* createWindowRenderer(SDL_Window* window);

/// Whether an OpenGL GL_RENDERER string names a software rasteriser.
bool isSoftwareGl(std::string_view glRenderer);

}  // namespace aj

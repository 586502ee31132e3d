#pragma once
// The window's own icon, so title bars, task bars and docks show the game's badge.

struct SDL_Window;

namespace aj {

class SpriteCatalog;

/// Sets the badge sprite as the window's icon; an unreadable picture leaves SDL's (logged).
void setWindowIcon(SDL_Window* window, const SpriteCatalog& sprites);

}  // namespace aj

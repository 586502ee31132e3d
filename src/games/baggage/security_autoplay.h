#pragma once
namespace aj {
/// Registers the built-in player's strategy for the security check: once the tray is in, it
/// drags the passenger's forbidden things into it, then the bag's; the very first one it lets
/// go over the belt instead, and it slides back.
void registerSecurityAutoplay();
}  // namespace aj

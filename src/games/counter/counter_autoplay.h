#pragma once
namespace aj {
/// Registers the built-in player's strategies for "Check in", "Passport Check Scene" and
/// "Lost Found Scene": each plays the game through the pointer, as a child would, and makes one
/// wrong drop per visit before the first right one.
void registerCounterAutoplay();
}  // namespace aj

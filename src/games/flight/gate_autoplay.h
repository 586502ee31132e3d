#pragma once
namespace aj {
/// Registers the built-in player's strategy for "Gate Scene": it boards everyone, one seat ride
/// at a time, and at each stop drags the passenger whose badge matches onto the gate, after one
/// wrong passenger at the first stop.
void registerGateAutoplay();
}  // namespace aj

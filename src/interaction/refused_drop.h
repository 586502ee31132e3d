#pragma once
// What a refused drop says before the thing goes back, the same in every game: a soft "boop"
// and a short shake on the spot, so a child reads "not there" and not just "it moved".
#include "platform/sequence/routine.h"

namespace aj {

class GameObject;

inline constexpr const char* kRefusedClip = "fx_boop_soft";
/// Quieter than the games' own clips and speech, which it plays under.
inline constexpr float kRefusedVolume = 0.55f;
inline constexpr float kShakeSeconds = 0.3f;

/// The sound at once, then kShakeSeconds of shaking on the game's clock; the thing ends where
/// it began. The glide back waits that long.
Routine refuseDrop(GameObject& thing);

}  // namespace aj

#pragma once
// What a refused drop says as the thing goes back, the same in every game: a soft "boop" and a
// short shake (a rock side to side about its pivot), so a child reads "not there" and not just
// "it moved".
#include "platform/sequence/routine.h"

namespace aj {

class GameObject;

inline constexpr const char* kRefusedClip = "fx_boop_soft";
/// Quieter than the games' own clips and speech, which it plays under.
inline constexpr float kRefusedVolume = 0.55f;
inline constexpr float kShakeSeconds = 0.3f;

/// The sound at once, then kShakeSeconds of rocking on the game's clock; the thing ends turned
/// as it began. The input base glides back after it; the cabin's short slide runs beside it.
Routine refuseDrop(GameObject& thing);

}  // namespace aj

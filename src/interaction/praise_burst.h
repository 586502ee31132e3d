#pragma once
// The sparkle of a right drop: a game keeps one reusable ParticleBurst object where its drops
// land and plays it the moment a drop is accepted, so praise shows before any clip or slide.
#include "platform/core/game_object.h"

namespace aj {

/// Plays the burst on `holder` and on its direct children; none or no burst: nothing.
void playPraiseBurst(GameObject* holder);

}  // namespace aj

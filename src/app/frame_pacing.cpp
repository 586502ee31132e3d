/*
 * Picks 20 frames per second only when all four quiet conditions hold, both limits included;
 * otherwise 60.
 */
#include "app/frame_pacing.h"

namespace aj {

int framesPerSecond(const PaceSignals& s) {
    const bool ambient = s.secondsSinceInput >= kQuietAfterSeconds && s.changedShare <= kAmbientShare &&
                         !s.cameraMoved && !s.sceneChanged;
    return ambient ? kAmbientRate : kFullRate;
}

}  // namespace aj

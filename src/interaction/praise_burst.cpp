/*
 * Plays the particle bursts on an object and its direct children; deeper descendants are not
 * reached.
 */
#include "interaction/praise_burst.h"

#include "platform/render/particle_burst.h"

namespace aj {

void playPraiseBurst(GameObject* holder) {
    if (!holder) return;
    if (auto* burst = holder->get<ParticleBurst>()) burst->play();
    for (GameObject* child : holder->children())
        if (auto* burst = child->get<ParticleBurst>()) burst->play();
}

}  // namespace aj

/*
 * Records an object's world and local position once, on awake, before games move it.
 */
#include "interaction/character_properties.h"

#include "platform/core/game_object.h"

namespace aj {

void CharacterProperties::awake() {
    startPos = gameObject().position();
    localStartPos = gameObject().localPosition();
}

}  // namespace aj

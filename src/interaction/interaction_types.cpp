/*
 * Ties component classes to the string names the registry knows them by.
 */
#include "interaction/interaction_types.h"

#include "interaction/character_properties.h"
#include "interaction/framed_picture.h"
#include "interaction/input_checker.h"
#include "interaction/tap_reaction.h"
#include "interaction/turn_lifecycle.h"
#include "platform/core/registry.h"

namespace aj {

// Each add names a class as a template argument, so a new entry needs its header included above.
void registerInteractionTypes(Registry& r) {
    r.add<CharacterProperties>("CharacterProperties");
    r.add<FramedPicture>("FramedPicture");
    r.add<InputChecker>("InputChecker");
    r.add<TapReaction>("TapReaction");
    r.add<TurnLifecycle>("TurnLifecycle");
}

}  // namespace aj

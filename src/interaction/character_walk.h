#pragma once
// Characters (and the things they carry) walking between places, and leaving play.
//
// Games whose passengers come and go without a waiting line keep their own BringTheCharacter /
// ReturnTheCharacter with their own numbers, each a line on walkCharacter:
//
//   void BringTheCharacter(GameObject* c, Vec3 pos, const std::string& onCompleteFunction) {
//       walkCharacter(*this, c, pos, 4, onCompleteFunction);
//   }
//
// and get DisableCharacter, answering to its name, from HidesCharacters:
//
//   class BagClaimGameManager : public InputChecker, public HidesCharacters<BagClaimGameManager> {
//       template <class Self> static void describe(TypeBuilder<Self>& t) {
//           InputChecker::describe(t);
//           HidesCharacters<BagClaimGameManager>::describe(t);
//           ...
#include <string>

#include "platform/core/arg.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/tween/tween.h"

namespace aj {

/// Moves `character` to world position `pos` in `seconds`, linear, on real time (a walk is not
/// slowed by the time scale); then `onComplete` runs on `controller`'s object with `arg`. The
/// move replaces any other move of the character. Nothing happens without a character.
TweenHandle walkCharacter(Component& controller, GameObject* character, Vec3 pos, float seconds,
                          const std::string& onComplete, Arg arg = {});
/// The same walk, to be awaited: `if (co_await walkCharacter(c, pos, 3) == Outcome::Completed) ...`.
TweenHandle walkCharacter(GameObject* character, Vec3 pos, float seconds);

/// DisableCharacter(obj): hides `obj`; the completion name of a walk off.
template <class Game>
class HidesCharacters {
public:
    void DisableCharacter(GameObject* obj) {
        if (obj) obj->setActive(false);
    }

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.method("DisableCharacter", &Self::DisableCharacter);
    }
};

}  // namespace aj

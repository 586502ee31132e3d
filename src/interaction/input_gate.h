#pragma once
// ActivateInput / DeactivateInput for a controller on the input base, answering to their names
// (tween completions call them when a panel has arrived or left):
//
//   class WeightCheckGameManager : public InputChecker, public InputGate<WeightCheckGameManager> {
//       template <class Self> static void describe(TypeBuilder<Self>& t) {
//           InputChecker::describe(t);
//           InputGate<WeightCheckGameManager>::describe(t);
//       }
//       void ActivateInput() { InputGate::ActivateInput(); /* the game's tutorial hand */ }
//
// A game that declares its own ActivateInput gets that one registered: the name is looked up
// on the game class.
#include "platform/core/registry.h"

namespace aj {

template <class Game>
class InputGate {
public:
    /// Input on (disableInput false).
    void ActivateInput() { static_cast<Game&>(*this).disableInput = false; }
    /// Input off: the input base then ignores the pointer completely.
    void DeactivateInput() { static_cast<Game&>(*this).disableInput = true; }

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.method("ActivateInput", &Self::ActivateInput).method("DeactivateInput", &Self::DeactivateInput);
    }
};

}  // namespace aj

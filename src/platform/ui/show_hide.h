#pragma once
// Lets a control show or hide this object by name ("Show", "Hide"): a close button, say.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace aj {

class ShowHide : public Component {
public:
    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.method("Show", &Self::Show).method("Hide", &Self::Hide);
    }
    void Show() { gameObject().setActive(true); }
    void Hide() { gameObject().setActive(false); }
};

}  // namespace aj

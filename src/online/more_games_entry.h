#pragma once
// Shows a way into the more-games panel (the grown-ups' corner has one) only while a more-games
// service is set; without one the panel could never fill, so the way in stays hidden.
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace aj {

class MoreGamesEntry : public Component {
public:
    GameObject* entry = nullptr;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("entry", &Self::entry);
    }

    void awake() override;
};

}  // namespace aj

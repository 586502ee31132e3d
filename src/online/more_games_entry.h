#pragma once
// Shows a way into the more-games panel (the grown-ups' corner has one) exactly while the menu's
// button is shown: only once the probe beside it has found the network, so without a service or
// without network the way in stays hidden and nothing opens an empty panel.
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace aj {

class MoreGamesChecker;

class MoreGamesEntry : public Component {
public:
    GameObject* entry = nullptr;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("entry", &Self::entry);
    }

    void awake() override;
    /// The probe answers across frames, so the entry follows it.
    void update() override;

private:
    MoreGamesChecker* checker_ = nullptr;  ///< on the same object
};

}  // namespace aj

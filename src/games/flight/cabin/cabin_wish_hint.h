#pragma once
// Shows a small child where to look: the panel tile of every supply a passenger is wishing for
// right now gently bobs; the others rest at their size.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/registry.h"

namespace aj {

class PlaneCabinManager;

class CabinWishHint : public Component {
public:
    static constexpr float kBob = 0.08f;  ///< share of the tile's size
    static constexpr float kBobsPerSecond = 1.2f;

    template <class Self>
    static void describe(TypeBuilder<Self>&) {}

    void start() override;
    void update() override;

private:
    Held<PlaneCabinManager> cabin_;
    std::vector<bool> wished_;
};

}  // namespace aj

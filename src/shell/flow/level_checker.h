#pragma once
// Which games were finished in this run of the app. Lives on the persistent "Checker" object;
// memory only, the unlock record is what is stored.
#include <array>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "shell/flow/stations.h"

namespace aj {

class LevelChecker : public Component {
public:
    std::array<bool, kGameCount> played{};

    template <class Self>
    static void describe(TypeBuilder<Self>&) {}

    void start() override { played.fill(false); }
};

}  // namespace aj

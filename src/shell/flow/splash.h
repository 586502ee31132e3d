#pragma once
// The splash screen: plays the logo animation (trigger "Splash" of the animator on this object),
// then opens the menu, the scene at position 1 of the scene list.
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace aj {

class Splash : public Component {
public:
    static constexpr float kShowSeconds = 2.3f;
    static constexpr int kMenuPosition = 1;

    template <class Self>
    static void describe(TypeBuilder<Self>&) {}

    void start() override;

private:
    Routine Delay();
};

}  // namespace aj

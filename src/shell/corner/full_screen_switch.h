#pragma once
// The grown-ups' corner's full-screen switch: the same as the F11 key, for a grown-up at a
// touch screen without a keyboard. Shows the window's state each time the corner opens.
#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/registry.h"
#include "platform/ui/image.h"

namespace aj {

class FullScreenSwitch : public Component {
public:
    Held<Image> toggle;  ///< on and off drawings ("_off" suffix)

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("toggle", &Self::toggle).method("Toggle", &Self::Toggle);
    }

    void onEnable() override;
    void Toggle();

private:
    void show();
};

}  // namespace aj

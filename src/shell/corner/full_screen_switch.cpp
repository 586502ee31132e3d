#include "shell/corner/full_screen_switch.h"

#include "platform/core/world.h"
#include "platform/render/full_screen.h"
#include "shell/audio/setting_switch.h"

namespace aj {

void FullScreenSwitch::onEnable() { show(); }

void FullScreenSwitch::Toggle() {
    world().system<FullScreen>().toggle();
    show();
}

// F11 may have changed the window since the corner last showed it.
void FullScreenSwitch::show() { tintSwitch(world(), toggle, world().system<FullScreen>().on(), kWhite); }

}  // namespace aj

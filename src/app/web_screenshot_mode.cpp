// Pictures of a chosen time in a page: the world is stepped at 60 Hz to that time on the canvas's
// own size, and that frame then stands on the canvas for the page's reader to take.
#include <cmath>

#include "app/screenshot_mode.h"
#include "app/web_page_loop.h"
#include "platform/core/world.h"

namespace aj {

int runScreenshot(World& world, const Options& o) {
    const PageSize page = fitCanvasToPage();
    world.pointer().setScreenSize({page.width, page.height});
    const long long frames = std::llround(o.at * 60.0);
    for (long long f = 0; f < frames; ++f) world.step(1.0f / 60.0f);
    return runPageLoop(world, o, true);
}

}  // namespace aj

/*
 * Steps the world through the requested simulated time, draws one frame into an offscreen SDL
 * target and saves it as a picture. A stop signal, a target that cannot be made and a failed save
 * all give exit code 1, and those paths still meet at the shared shutdown.
 */
#include "app/screenshot_mode.h"

#include <cmath>
#include <cstdio>

#include <SDL.h>

#include "app/stop_signals.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/sdl_offscreen.h"
#include "platform/render/sdl_painter.h"
#include "platform/render/sdl_ttf_library.h"
#include "platform/render/sprite_catalog.h"
#include "platform/ui/ui_draw.h"

namespace aj {

int runScreenshot(World& world, const Options& o) {
    const int w = o.width > 0 ? o.width : 2048, h = o.height > 0 ? o.height : 1536;
    world.pointer().setScreenSize({static_cast<float>(w), static_cast<float>(h)});
    // Rounds to the nearest frame: 0.51 s gives 30.6, so 31 steps. At 0 the world is drawn without
    // a step.
    const long long frames = std::llround(o.at * 60.0);
    for (long long f = 0; f < frames && !stopRequested(); ++f) world.step(1.0f / 60.0f);

    int code = 0;
    if (stopRequested()) {
        log().info("stop requested by a signal; leaving without a screenshot");
        code = 1;
    } else {
        // The painter uses the target's renderer, so it is declared later and destroyed first;
        // both are gone before the world and SDL_ttf shut down.
        SdlOffscreen target(w, h);
        if (!target.ok()) {
            std::fprintf(stderr, "airport-journey: cannot render offscreen: %s\n", target.error().c_str());
            code = 1;
        } else {
            SdlPainter painter(target.renderer(), world.system<SpriteCatalog>(), world.def().assetsDir / "fonts");
            DrawList list;
            buildFrame(world, target.size(), list);
            painter.paint(list);
            if (!target.savePicture(o.screenshot)) {
                std::fprintf(stderr, "airport-journey: cannot write %s: %s\n", o.screenshot.c_str(),
                             target.error().c_str());
                code = 1;
            } else {
                log().info("screenshot at " + std::to_string(o.at) + " s written to " + o.screenshot);
            }
        }
    }
    world.shutdown();
    quitSdlTtf();
    return code;
}

}  // namespace aj

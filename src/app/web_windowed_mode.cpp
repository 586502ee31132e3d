// The windowed game in a page: links open in a new tab, sound goes to Web Audio, and the canvas
// is the window.
#include <emscripten.h>

#include "app/web_page_loop.h"
#include "app/windowed_mode.h"
#include "platform/audio/audio_device.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/net/link_opener.h"

extern "C" int aj_open_link(const char* address);

namespace aj {

int runWindowed(World& world, const Options& o, const std::function<std::optional<std::string>()>& loadScene) {
    // The browser's console is where a page's log is read: every line goes there, as headless.
    log().setEchoLevel(LogLevel::Info);
    world.system<LinkOpener>().setOpener([](const std::string& address) { return aj_open_link(address.c_str()) != 0; });
    openAudioDevice(world);  // before the scene, whose sounds start as it loads
    // The page may still be fetching the later scenes' files: a scene asked for then waits for
    // them, the one on screen going on meanwhile.
    world.holdLoadsUntil([] { return EM_ASM_INT(return Module.ajMayLoadScene ? Module.ajMayLoadScene() : 1) != 0; });
    if (auto err = loadScene()) {
        log().error(*err);
        return 1;
    }
    const PageSize page = fitCanvasToPage();
    world.pointer().setScreenSize({page.width, page.height});
    world.step(1.0f / 60.0f);
    return runPageLoop(world, o, false);
}

}  // namespace aj

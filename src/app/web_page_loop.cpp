#include "app/web_page_loop.h"

#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/options.h"
#include "app/web_pointer_feed.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_catalog.h"
#include "platform/render/web_painter.h"
#include "platform/ui/ui_draw.h"

namespace aj {

namespace {

constexpr const char* kCanvas = "#canvas";

/// Everything the loop holds lives here, not on a stack: the browser calls the loop after the
/// calls that set it up have gone.
struct PageLoop {
    World& world;
    bool frozen;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<WebPainter> painter;
    std::unique_ptr<WebPointerFeed> feed;
    DrawList list;
    double last = 0;
    bool first = true;
    bool hidden = false;  // a hidden page's game waits, even where the browser still gives frames
    int frozenFrames = 0;
};

World* shownWorld = nullptr;  // the world the page shows, and its loop, for the readers below
PageLoop* shownLoop = nullptr;

void frame(void* arg) {
    auto& loop = *static_cast<PageLoop*>(arg);
    const PageSize page = fitCanvasToPage();
    const Vec2 output{page.width, page.height};
    loop.feed->setScale(page.scale);
    const double now = emscripten_get_now();
    // A stall (a hidden page gets no frames) is no leap: the game clock waits with the page.
    const float dt = std::clamp(static_cast<float>((now - loop.last) / 1000.0), 0.0f, 0.1f);
    loop.last = now;
    if (loop.hidden) return;
    if (!loop.frozen) {
        loop.world.pointer().setScreenSize(output);
        if (!loop.first) loop.world.step(dt);
    }
    buildFrame(loop.world, output, loop.list);
    loop.painter->paint(loop.list, output);
    // Navigation to the first frame is measured from this mark; the page fetches the rest then.
    if (loop.first) EM_ASM(performance.mark('aj-first-frame'); if (Module.ajFirstFrame) Module.ajFirstFrame(););
    loop.first = false;
    // Said once the standing frame has been presented a few times over, so a reader of the
    // canvas never meets a frame still on its way.
    if (loop.frozen && ++loop.frozenFrames == 3) log().info("screenshot frame shown");
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void* arg) {
    auto& loop = *static_cast<PageLoop*>(arg);
    loop.hidden = e->hidden;
    loop.last = emscripten_get_now();  // shown again, the clock goes on from where it stopped
    return EM_FALSE;
}

}  // namespace

PageSize fitCanvasToPage() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = std::max(1, static_cast<int>(cssW * ratio + 0.5)),
              h = std::max(1, static_cast<int>(cssH * ratio + 0.5));
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size(kCanvas, &cw, &ch);
    if (cw != w || ch != h) emscripten_set_canvas_element_size(kCanvas, w, h);
    return {static_cast<float>(w), static_cast<float>(h), static_cast<float>(ratio)};
}

int runPageLoop(World& world, const Options&, bool frozen) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.premultipliedAlpha = EM_TRUE;
    attrs.preserveDrawingBuffer = EM_TRUE;  // a frame that stands is read back by screenshots
    auto* loop = new PageLoop{world, frozen};
    loop->context = emscripten_webgl_create_context(kCanvas, &attrs);
    if (loop->context <= 0) {
        log().error("drawing: this browser gives no WebGL; the game cannot be shown");
        world.shutdown();
        delete loop;
        return 3;
    }
    emscripten_webgl_make_context_current(loop->context);
    log().info("drawing with WebGL");
    loop->painter = std::make_unique<WebPainter>(world.system<SpriteCatalog>(), world.def().assetsDir / "fonts");
    loop->feed = std::make_unique<WebPointerFeed>(kCanvas, world.pointer());
    loop->last = emscripten_get_now();
    shownWorld = &world;
    shownLoop = loop;
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) loop->hidden = visibility.hidden;
    emscripten_set_visibilitychange_callback(loop, EM_FALSE, visibilityChanged);
    emscripten_set_main_loop_arg(frame, loop, 0, EM_TRUE);
    return 0;  // not reached: the browser runs the loop from here on
}

}  // namespace aj

/// For the page's reader (tests, tools): what a finger can take now and where, as JSON
/// [{"name", "x", "y", "scale"}], positions in drawing-buffer pixels. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* aj_pickables() {
    static std::string out;
    nlohmann::json list = nlohmann::json::array();
    if (aj::World* w = aj::shownWorld) {
        const aj::ViewMapping view = aj::viewMapping(*w, w->pointer().screenSize());
        w->forEachObject([&](aj::GameObject& o) {
            const auto* box = o.get<aj::BoxCollider2D>();
            if (!o.activeInHierarchy() || !box || !box->enabled()) return;
            const aj::Vec2 at = view.toScreen(o.position().xy());
            list.push_back({{"name", o.name()}, {"x", at.x}, {"y", at.y}, {"scale", o.lossyScale().x}});
        });
    }
    out = list.dump();
    return out.c_str();
}

/// For the page's reader: the scene on screen. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* aj_scene() {
    static std::string out;
    out = aj::shownWorld ? aj::shownWorld->currentScene() : "";
    return out.c_str();
}

/// For the page's reader: the game's clock, in real seconds since launch.
extern "C" EMSCRIPTEN_KEEPALIVE double aj_game_seconds() {
    return aj::shownWorld ? aj::shownWorld->time().unscaledTime : 0;
}

/// For measurements: the mean milliseconds of a frame's update, draw list and paint, each run
/// `frames` times back to back on the world shown at the canvas's size, as JSON {"frames",
/// "update", "list", "paint"} (one frame is too short for the page's clock, which ticks in 0.1 ms).
/// The game moves on by those frames. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* aj_time_frames(int frames) {
    static std::string out;
    nlohmann::json costs = nlohmann::json::object();
    if (aj::PageLoop* loop = aj::shownLoop; loop && frames > 0) {
        const aj::Vec2 output = loop->world.pointer().screenSize();
        const double start = emscripten_get_now();
        for (int i = 0; i < frames; ++i) loop->world.step(1.0f / 60.0f);
        const double stepped = emscripten_get_now();
        for (int i = 0; i < frames; ++i) aj::buildFrame(loop->world, output, loop->list);
        const double listed = emscripten_get_now();
        for (int i = 0; i < frames; ++i) loop->painter->paint(loop->list, output);
        uint8_t pixel[4];  // read back, so the time holds every paint to its last pixel
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        const double painted = emscripten_get_now();
        costs = {{"frames", frames},
                 {"update", (stepped - start) / frames},
                 {"list", (listed - stepped) / frames},
                 {"paint", (painted - listed) / frames}};
    }
    out = costs.dump();
    return out.c_str();
}

#include "app/windowed_mode.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>

#include <SDL.h>

#include "app/frame_pacing.h"
#include "app/frame_steps.h"
#include "app/sdl_pointer_feed.h"
#include "app/session_recorder.h"
#include "app/session_replay.h"
#include "app/stop_signals.h"
#include "app/window_icon.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/net/link_opener.h"
#include "platform/render/draw_list.h"
#include "platform/render/full_screen.h"
#include "platform/render/sdl_painter.h"
#include "platform/render/sdl_presenter.h"
#include "platform/render/sdl_ttf_library.h"
#include "platform/render/sdl_window_renderer.h"
#include "platform/render/sprite_catalog.h"
#include "platform/storage/storage.h"
#include "platform/ui/ui_draw.h"
#if __has_include("platform/audio/audio_device.h")
#include "platform/audio/audio_device.h"
#define AJ_HAS_AUDIO_DEVICE 1
#endif

namespace aj {

namespace {

bool exitAfterFirstFrame() {
    const char* v = std::getenv("AJ_EXIT_AFTER_FIRST_FRAME");
    return v && *v && std::strcmp(v, "0") != 0;
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool vsync = false;
    bool software = false;
    ~Window() { close(); }
    void close() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        renderer = nullptr;
        window = nullptr;
    }
};

bool open(Window& w, World& world, const Options& o) {
    const int width = o.width > 0 ? o.width : 1024, height = o.height > 0 ? o.height : 768;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w.window =
        SDL_CreateWindow("Airport Journey", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w.window) return false;
    SDL_SetWindowMinimumSize(w.window, 320, 240);
    setWindowIcon(w.window, world.system<SpriteCatalog>());
    world.system<FullScreen>().attach(o.fullscreen, [window = w.window](bool on) {
        return SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
    });
    w.renderer = createWindowRenderer(w.window);
    if (!w.renderer) return false;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w.renderer, &info);
    w.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // SDL's software renderer takes the vsync flag but never waits.
    w.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !w.software;
    log().info(std::string("drawing with the ") + info.name + " renderer" + (w.vsync ? ", synced to the display" : ""));
    return true;
}

Vec2 outputSize(SDL_Renderer* r) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    return {static_cast<float>(std::max(1, w)), static_cast<float>(std::max(1, h))};
}

/// Window coordinates (mouse events) to output pixels: 2 on a HiDPI screen.
Vec2 windowScale(SDL_Window* window, Vec2 output) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w > 0 ? output.x / w : 1, h > 0 ? output.y / h : 1};
}

/// Frames without news before the loop waits for events instead of ticking at 60 Hz, and how
/// long it then sleeps at most: a motion that starts on its own shows within that time.
constexpr int kRestingFrames = 15;
constexpr int kRestingWakeMs = 50;

/// A touch, click or key: someone is playing, so every frame is shown.
bool isInput(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_KEYDOWN: return true;
        case SDL_MOUSEMOTION: return e.motion.state != 0;  // a drag; hovering changes nothing
        default: return false;
    }
}

/// Events after which the window's pixels must be drawn again.
bool needsRepaint(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: return true;
        default: return false;
    }
}

/// The run is over and saved: the process goes at once. Tearing down would only wait (SDL's
/// audio thread out its device period, its hot-plug thread out a sleep) to free what the system
/// frees as the process ends: the window, the device, the memory.
[[noreturn]] void leaveNow(int code) {
#ifdef AJ_HAS_AUDIO_DEVICE
    silenceAudioDevice();
#endif
    std::fflush(nullptr);
    std::_Exit(code);
}

/// Hints for the whole run, and the sound device before the first scene, whose sounds start as
/// it loads.
void prepareSdl(World& world) {
    world.system<LinkOpener>().setOpener([](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; });
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as finger events; no doubles
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
#ifdef AJ_HAS_AUDIO_DEVICE
    // Held until SDL_Quit: without a sound card the device fails to open, and quitting audio
    // then waits out a sleep of SDL's ALSA hot-plug thread (100 ms in half the starts).
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    openAudioDevice(world);
#endif
}

/// Connects to a display a window can be seen on; false (with SDL's error set) when there is none.
bool connectDisplay() {
    // The game reads no typed text, so the X input method's compose table, which libX11 parses
    // as SDL opens the display (some 15 ms), is not needed.
    SDL_setenv("XCOMPOSEFILE", "/dev/null", 0);
    // The class the desktop entry's StartupWMClass names, whatever the program's file is called.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", "airport-journey", 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", "airport-journey", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    // Without a display SDL may settle on a driver that shows nothing (offscreen, dummy): a
    // window nobody sees is no game, unless someone asked for that driver by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_SetError("only the '%s' video driver is available", driver);
        return false;
    }
    return true;
}

/// One whole frame of the world. A replay feeds the recorded screen and pointer; a live session
/// is recorded as it runs.
class RecordedStep {
public:
    explicit RecordedStep(World& w)
        : world_(w), replay_(w.findSystem<ReplayFeed>()), recorder_(w.findSystem<SessionRecorder>()) {}
    /// False once the replayed record has ended.
    bool operator()() {
        if (replay_ && !replay_->beforeStep()) return false;
        world_.step(FrameSteps::kFrame);
        if (recorder_) recorder_->afterStep();
        if (replay_) replay_->afterStep();
        return true;
    }
    ReplayFeed* replay() const { return replay_; }
    SessionRecorder* recorder() const { return recorder_; }

private:
    World& world_;
    ReplayFeed* replay_;
    SessionRecorder* recorder_;
};

/// The window's frames until it closes, the run's time is up or the replayed record ends: each
/// handles the events, steps the frames owed, presents, then rests as long as what moves allows.
class WindowLoop {
public:
    WindowLoop(World& world, const Window& win, SdlPresenter& presenter, RecordedStep& step, const Options& o,
               Vec2 planned)
        : world_(world), win_(win), presenter_(presenter), step_(step), limit_(o.seconds ? *o.seconds : 1e30),
          shownScene_(world.currentScene()), shownView_(viewMapping(world, planned)) {}

    // The first frame is stepped before the loop: a run shorter than a frame still shows it.
    void run(DrawList& list) {
        for (;;) {
            const Vec2 output = outputSize(win_.renderer);
            const Vec2 scale = windowScale(win_.window, output);
            handleEvents(scale, output);
            if (!step_.replay()) world_.pointer().setScreenSize(output);
            if (!stepOwed()) running_ = false;  // the record has ended
            buildFrame(world_, output, list);
            const bool presented = presenter_.present(list);
            if (exitEarly_) {
                // Start-up is measured to this present; tearing the GL context down is not part of it.
                std::fflush(nullptr);
                std::_Exit(0);
            }
            resting_ = presented ? 0 : resting_ + 1;
            if (!running_ || stopRequested() || world_.time().unscaledTime >= limit_) return;
            rest(paceSignals(output), presented, scale, output);
        }
    }

private:
    /// Handles the events queued; true when one of them was a touch, a click, a key, the window
    /// to draw again, or quit.
    bool handleEvents(Vec2 scale, Vec2 output) {
        SessionRecorder* recorder = step_.recorder();
        bool woken = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running_ = false, woken = true;
            // Escape does nothing: a child presses it. F11 is the desktop's full-screen key.
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
                world_.system<FullScreen>().toggle();
            if (needsRepaint(e)) presenter_.invalidate(), woken = true;
            if (recorder && e.type == SDL_QUIT) recorder->quit();
            if (recorder && e.type == SDL_WINDOWEVENT &&
                (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST))
                recorder->focus(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            if (!step_.replay()) feed_.handle(e, world_.pointer(), scale, output);
            if (isInput(e)) lastInput_ = SDL_GetPerformanceCounter(), woken = true;
        }
        return woken;
    }

    /// Steps the whole frames real time owes since the last present (none on the first, stepped
    /// before the loop); false when the replayed record ended on the way.
    bool stepOwed() {
        bool replayed = true;
        for (int n = first_ ? 0 : steps_.due(sinceLast_); n > 0 && replayed; --n) replayed = step_();
        first_ = false;
        return replayed;
    }

    /// What the frame just shown changed, for the pace of the next.
    PaceSignals paceSignals(Vec2 output) {
        const ViewMapping view = viewMapping(world_, output);
        PaceSignals pace;
        pace.changedShare = presenter_.lastShare();
        pace.cameraMoved = view.center.x != shownView_.center.x || view.center.y != shownView_.center.y ||
                           view.unitsPerPixel != shownView_.unitsPerPixel;
        pace.sceneChanged = world_.currentScene() != shownScene_;
        if (pace.sceneChanged) shownScene_ = world_.currentScene();
        shownView_ = view;
        return pace;
    }

    /// Rests until the next frame is due at the pace `pace` asks for, waking early for an event
    /// that matters.
    void rest(PaceSignals pace, bool presented, Vec2 scale, Vec2 output) {
        const Uint64 beforeSleep = SDL_GetPerformanceCounter();
        pace.secondsSinceInput = double(beforeSleep - lastInput_) / freq_;
        const double period = 1.0 / framesPerSecond(pace);
        const double spent = double(beforeSleep - last_) / freq_;
        if (resting_ >= kRestingFrames) {
            waitOut(kRestingWakeMs / 1000.0, scale, output);  // nothing moves: wake less often
        } else if (period > 1.0 / kFullRate) {
            waitOut(period, scale, output);      // ambient motion only; a touch is back at the full rate
        } else if (!win_.vsync || !presented) {  // pace to about 60 Hz ourselves
            if (spent < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        sinceLast_ = double(now - last_) / freq_;
        last_ = now;
    }

    /// Sleeps until `period` after the frame began, or until an event that matters: a mouse
    /// hovering is handled on the way and wakes nothing.
    void waitOut(double period, Vec2 scale, Vec2 output) {
        for (;;) {
            const double left = period - double(SDL_GetPerformanceCounter() - last_) / freq_;
            if (left < 0.001) return;
            if (SDL_WaitEventTimeout(nullptr, static_cast<int>(left * 1000.0)) && handleEvents(scale, output)) return;
        }
    }

    World& world_;
    const Window& win_;
    SdlPresenter& presenter_;
    RecordedStep& step_;
    SdlPointerFeed feed_;
    const bool exitEarly_ = exitAfterFirstFrame();
    const double limit_;
    const Uint64 freq_ = SDL_GetPerformanceFrequency();
    Uint64 last_ = SDL_GetPerformanceCounter();
    FrameSteps steps_;
    double sinceLast_ = 0;
    bool running_ = true;
    bool first_ = true;
    int resting_ = 0;           // frames in a row that showed nothing new
    Uint64 lastInput_ = last_;  // the start counts as a touch: the opening plays in full
    std::string shownScene_;
    ViewMapping shownView_;
};

/// The run is over: what it earned and recorded is saved, and the process leaves.
[[noreturn]] void finishRun(World& world, const SdlPresenter& presenter, const RecordedStep& step) {
    const auto& n = presenter.counts();
    log().info("window run ended after " + std::to_string(n.frames) + " frames: " + std::to_string(n.full) +
               " painted whole, " + std::to_string(n.partial) + " in parts (" +
               std::to_string(n.partial ? n.partialPixels / n.partial : 0) + " pixels each)");
    world.system<FullScreen>().attach(false, {});  // the window goes with the run
    if (step.recorder()) step.recorder()->endHere();
    world.shutdown();  // saves what the child earned
    // The process leaves without destructors: a settings change another copy's lock held
    // back is saved here, with the last save's longer wait.
    world.system<Storage>().settings().flush();
    if (step.recorder()) step.recorder()->finish();
    leaveNow(step.replay() ? step.replay()->report() : 0);
}

}  // namespace

int runWindowed(World& world, const Options& o, const std::function<std::optional<std::string>()>& loadScene) {
    prepareSdl(world);
    if (auto err = loadScene()) {
        log().error(*err);
        quitSdlTtf();
        SDL_Quit();
        return 1;
    }
    // The first frame is stepped, and its pictures read and its text rendered on other threads,
    // while SDL connects to the display and the window opens: each takes tens of milliseconds.
    const Vec2 planned{static_cast<float>(o.width > 0 ? o.width : 1024),
                       static_cast<float>(o.height > 0 ? o.height : 768)};
    RecordedStep step(world);
    if (!step.replay()) world.pointer().setScreenSize(planned);
    step();
    DrawList list;
    buildFrame(world, planned, list);
    const std::filesystem::path fonts = world.def().assetsDir / "fonts";
    std::promise<bool> software;
    auto prepared = SdlPainter::prepare(world.system<SpriteCatalog>(), fonts, list, software.get_future().share());
    auto fail = [&](const char* what) {
        std::fprintf(stderr, "airport-journey: %s (%s); --headless and --screenshot work without one\n", what,
                     SDL_GetError());
        software.set_value(false);
        prepared.get();
        world.shutdown();
        quitSdlTtf();
        SDL_Quit();
        return 3;
    };
    if (!connectDisplay()) return fail("no display available");
    Window win;
    if (!open(win, world, o)) {
        win.close();
        return fail("cannot open a window");
    }
    software.set_value(win.software);
    SdlPainter painter(win.renderer, world.system<SpriteCatalog>(), fonts);
    painter.adopt(prepared.get());
    SdlPresenter presenter(win.renderer, win.window, painter, world.system<SpriteCatalog>());
    WindowLoop(world, win, presenter, step, o, planned).run(list);
    finishRun(world, presenter, step);
}

}  // namespace aj

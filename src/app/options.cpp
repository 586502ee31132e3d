#include "app/options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace aj {

namespace {
bool toDouble(std::string_view s, double& out) {
    char* end = nullptr;
    const std::string copy(s);
    out = std::strtod(copy.c_str(), &end);
    return !copy.empty() && end && *end == '\0' && out >= 0;
}
}  // namespace

const char* helpText() {
    return "usage: airport-journey [flags]\n"
           "  --scene NAME        scene to start in (default \"Splash\")\n"
           "  --headless          no window, no audio device; simulated 60 Hz clock, as fast as possible\n"
           "  --seconds S         stop after S seconds of simulated time\n"
           "  --seed N            seed of all randomness\n"
           "  --data-dir DIR      folder for progress and settings (default: the per-user data folder)\n"
           "  --assets DIR        folder with scenes, sprites and audio (default: beside the program)\n"
           "  --autoplay          a built-in player plays the journey (with --headless: exits when done)\n"
           "  --screenshot FILE   render offscreen and write a PNG (or .jpg), then exit (no display needed)\n"
           "  --at SECONDS        simulated time of the screenshot (default 0)\n"
           "  --size WxH          screenshot or window size in pixels (default 2048x1536 / 1024x768)\n"
           "  --fullscreen        fill the screen\n"
           "  --tap-to-carry      a tap lifts a thing and a tap carries it (this run only; the autoplayer taps too)\n"
           "  --service URL       more-games service, scheme and host (stored; empty: none)\n"
           "  --probe URL         page that shows the network is there (stored; empty: none)\n"
           "  --probe-marker TEXT text within the probe page's first 80 characters (stored)\n"
           "                      the grown-ups' more-games button shows only with all three set\n"
           "  --record FILE       write the session's inputs to FILE as it runs, for --replay\n"
           "  --replay FILE       play a recorded session again (in a data folder of its own) and check\n"
           "                      it frame for frame; exit 0 when it ends the same, 1 when not, 2 when refused\n"
           "  --version           print the version\n"
           "  --help              this text\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--headless") o.headless = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--tap-to-carry") o.tapToCarry = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            o.scene = v;
        } else if (a == "--seconds") {
            double d;
            if (!value(v)) return std::nullopt;
            if (!toDouble(v, d)) return error = "--seconds needs a number of seconds", std::nullopt;
            o.seconds = d;
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!value(v)) return std::nullopt;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            if (ec != std::errc{} || p != v.data() + v.size())
                return error = "--seed needs a whole number", std::nullopt;
            o.seed = s;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--assets") {
            if (!value(v)) return std::nullopt;
            o.assetsDir = v;
        } else if (a == "--service" || a == "--probe" || a == "--probe-marker") {
            if (!value(v)) return std::nullopt;
            auto& slot = a == "--service" ? o.service : a == "--probe" ? o.probe : o.probeMarker;
            slot = std::string(v);
        } else if (a == "--record" || a == "--replay") {
            if (!value(v)) return std::nullopt;
            (a == "--record" ? o.record : o.replay) = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--at") {
            if (!value(v)) return std::nullopt;
            if (!toDouble(v, o.at)) return error = "--at needs a number of seconds", std::nullopt;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            const size_t x = v.find('x');
            int w = 0, h = 0;
            const bool ok = x != std::string_view::npos &&
                            std::from_chars(v.data(), v.data() + x, w).ec == std::errc{} &&
                            std::from_chars(v.data() + x + 1, v.data() + v.size(), h).ec == std::errc{} && w > 0 &&
                            h > 0 && w <= 8192 && h <= 8192;
            if (!ok) return error = "--size needs WIDTHxHEIGHT, e.g. 1280x720", std::nullopt;
            o.width = w;
            o.height = h;
        } else {
            error = "unknown flag " + std::string(a) + " (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace aj

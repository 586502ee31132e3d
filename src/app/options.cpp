/*
 * Turns the command line into an Options value, or into one line of error text. The parser walks
 * the arguments once, splits each into a name and perhaps a value, and looks the name up in one of
 * two lists: switches that stand alone and flags that take a value. Small checkers then judge the
 * value by itself, before it is stored. The first thing refused ends the parse, so a caller gets
 * either a full set of options or none. Flags are not weighed against each other here.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/net/web_address.h"

namespace aj {

namespace {
/// A day: longer runs of simulated time are mistakes (and 1e9 s would keep a CPU busy for days).
constexpr double kMaxSimulatedSeconds = 24 * 60 * 60;
// The help text and the refusal of --size spell this number out, so a change here has to be made
// there too.
constexpr int kMaxSide = 16384;

/// A plain finite number of seconds from 0 to a day; no sign, no "inf", no hex.
bool toSeconds(std::string_view s, double& out) {
    // Read by strtod (the browser build's C++ library has no from_chars for doubles) once only
    // what from_chars takes is left: digits, a point and an exponent, no leading '+'.
    if (s.empty() || s.front() == '+' || s.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return false;
    // strtod reads up to a terminating zero, which a string_view need not have; hence the copy.
    const std::string text(s);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The end check refuses leftovers such as "1.5e" or "1-2", where strtod stops early. "1e999"
    // overflows to infinity and falls to the finite check.
    if (end != text.c_str() + text.size() || !std::isfinite(v) || v < 0 || v > kMaxSimulatedSeconds) return false;
    // Written only on success, so a refused value leaves the caller's default as it was.
    out = v;
    return true;
}

/// All of `s` as a whole number from 1 to kMaxSide.
bool toSide(std::string_view s, int& out) {
    // from_chars would take a leading minus for an int, so the first character has to be a digit.
    if (s.empty() || s.front() < '0' || s.front() > '9') return false;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // "12px" stops short of the end and "99999999999" overflows, so both are refused. A number
    // over the limit has already been written to out by then, so callers should read into a local.
    return ec == std::errc{} && p == s.data() + s.size() && out > 0 && out <= kMaxSide;
}

/// Names --screenshot can write: the picture format follows the extension.
bool writableExtension(std::string_view file) {
    // Only the last dot counts, and a slash after it means it belongs to a folder:
    // "shots.png/frame" has no extension.
    const size_t dot = file.rfind('.');
    if (dot == std::string_view::npos || file.find('/', dot) != std::string_view::npos) return false;
    std::string ext(file.substr(dot + 1));
    // Lowers ASCII letters only, whatever the locale: "shot.PNG" gives "png".
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return ext == "png" || ext == "jpg" || ext == "jpeg";
}

// Each name here needs its own branch in parseOptions, since the last else there takes whatever is
// left as a call for help.
bool isSwitch(std::string_view name) {
    for (const char* s :
         {"--headless", "--autoplay", "--fullscreen", "--tap-to-carry", "--short-rounds", "--help", "-h", "--version"})
        if (name == s) return true;
    return false;
}

// A name listed here without a branch in parseOptions would be accepted and its value silently
// dropped.
bool takesValue(std::string_view name) {
    for (const char* s : {"--scene", "--seconds", "--seed", "--data-dir", "--assets", "--service", "--probe",
                          "--probe-marker", "--screenshot", "--at", "--size", "--record", "--replay"})
        if (name == s) return true;
    return false;
}
}  // namespace

// The limits are written out as text here, so they have to be kept in step with the constants
// above.
const char* helpText() {
    return "usage: airport-journey [flags]   (a flag's value follows it: --scene Level or --scene=Level)\n"
           "  --scene NAME        scene to start in (default \"Splash\")\n"
           "  --headless          no window, no audio device; simulated 60 Hz clock, as fast as possible\n"
           "  --seconds S         stop after S seconds of simulated time (at most 86400, a day)\n"
           "  --seed N            seed of all randomness\n"
           "  --data-dir DIR      folder for progress and settings (default: the per-user data folder)\n"
           "  --assets DIR        folder with scenes, sprites and audio (default: beside the program)\n"
           "  --autoplay          a built-in player plays the journey (with --headless: exits when done)\n"
           "  --screenshot FILE   render offscreen and write FILE (.png, or .jpg/.jpeg), then exit (no display "
           "needed)\n"
           "  --at SECONDS        simulated time of the screenshot (default 0, at most 86400)\n"
           "  --size WxH          screenshot or window size in pixels, up to 16384 a side\n"
           "                      (default 2048x1536 / 1024x768)\n"
           "  --fullscreen        fill the screen\n"
           "  --tap-to-carry      a tap lifts a thing and a tap carries it (this run only; the autoplayer taps too)\n"
           "  --short-rounds      12 planes to land and 5 wishes in the cabin (this run only)\n"
           "  --service URL       more-games service, an http(s) address (stored; empty: none)\n"
           "  --probe URL         page that shows the network is there, an http(s) address (stored; empty: none)\n"
           "  --probe-marker TEXT text within the probe page's first 80 characters (stored)\n"
           "                      the grown-ups' more-games button shows only with all three set\n"
           "  --record FILE       write the session's inputs to FILE as it runs, for --replay\n"
           "  --replay FILE       play a recorded session again (in a data folder of its own) and check\n"
           "                      it frame for frame; exit 0 when it ends the same, 1 when not, 2 when refused\n"
           "  --version           print the version\n"
           "  --help              this text\n"
           "exit codes:\n"
           "  0  the run ended as asked (a window closed, a signal, --seconds over, a journey played)\n"
           "  1  the run failed: a scene did not load, the autoplayer could not go on, or the\n"
           "     screenshot was not written\n"
           "  2  the command line was not understood\n"
           "  3  no display to open a window on (--headless and --screenshot need none)\n";
}

// On refusal the result is empty and error holds the reason. A flag given twice keeps its last
// value: "--seed 1 --seed 2" leaves 2. --help does not end the parse, so a bad flag after it is
// still refused.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    // Returns nullopt, so a branch can set the error and leave in one statement.
    auto refuse = [&](std::string why) {
        error = std::move(why) + " (see --help)";
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!arg.starts_with("-")) return refuse("unexpected argument '" + std::string(arg) + "'");
        // Only the first '=' splits, so "--probe-marker=a=b" has the value "a=b". With no '=' the
        // name is the whole argument.
        const size_t eq = arg.find('=');
        const std::string_view name = arg.substr(0, eq);
        std::optional<std::string_view> inlineValue;
        // "--service=" gives an empty value, which is not the same as no value: the next argument
        // is then left alone.
        if (eq != std::string_view::npos) inlineValue = arg.substr(eq + 1);
        const std::string flag(name);
        if (isSwitch(name)) {
            if (inlineValue) return refuse(flag + " takes no value");
            if (name == "--headless") o.headless = true;
            else if (name == "--autoplay") o.autoplay = true;
            else if (name == "--fullscreen") o.fullscreen = true;
            else if (name == "--tap-to-carry") o.tapToCarry = true;
            else if (name == "--short-rounds") o.shortRounds = true;
            else if (name == "--version") o.version = true;
            else o.help = true;
            continue;
        }
        if (!takesValue(name)) return refuse("unknown flag " + flag);
        if (!inlineValue && i + 1 >= argc) return refuse(flag + " needs a value");
        // The next argument is taken whatever it looks like: "--scene --headless" asks for a scene
        // named "--headless". The increment keeps the loop from reading it again as a flag.
        const std::string_view v = inlineValue ? *inlineValue : std::string_view(argv[++i]);
        if (name == "--scene") {
            if (v.empty()) return refuse("--scene needs a scene name");
            o.scene = v;
        } else if (name == "--seconds") {
            double d = 0;
            if (!toSeconds(v, d)) return refuse("--seconds needs a number of seconds from 0 to 86400");
            o.seconds = d;
        } else if (name == "--at") {
            if (!toSeconds(v, o.at)) return refuse("--at needs a number of seconds from 0 to 86400");
        } else if (name == "--seed") {
            uint64_t s = 0;
            // Reading into an unsigned type refuses a minus sign, and 18446744073709551616, one
            // past the largest seed, is out of range.
            const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            if (v.empty() || ec != std::errc{} || p != v.data() + v.size())
                return refuse("--seed needs a whole number from 0 to 18446744073709551615");
            o.seed = s;
        } else if (name == "--data-dir") {
            // An empty one would quietly mean the per-user folder: the real progress of a child.
            if (v.empty()) return refuse("--data-dir needs a folder");
            o.dataDir = v;
        } else if (name == "--assets") {
            if (v.empty()) return refuse("--assets needs a folder");
            o.assetsDir = v;
        } else if (name == "--service" || name == "--probe") {
            // An empty address skips the check because it has a meaning of its own: no service, or
            // no probe page.
            if (!v.empty() && !isWebAddress(v)) return refuse(flag + " needs an http:// or https:// address");
            (name == "--service" ? o.service : o.probe) = std::string(v);
        } else if (name == "--probe-marker") {
            o.probeMarker = std::string(v);
        } else if (name == "--record" || name == "--replay") {
            if (v.empty()) return refuse(flag + " needs a file");
            (name == "--record" ? o.record : o.replay) = v;
        } else if (name == "--screenshot") {
            // Checked while parsing, so a name that cannot be written is refused before the game
            // has run.
            if (!writableExtension(v)) return refuse("--screenshot needs a file name ending in .png, .jpg or .jpeg");
            o.screenshot = v;
        } else if (name == "--size") {
            // Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" leaves
            // "720x2" for the height, which toSide refuses.
            const size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string_view::npos || !toSide(v.substr(0, x), w) || !toSide(v.substr(x + 1), h))
                return refuse("--size needs WIDTHxHEIGHT, each from 1 to 16384, e.g. 1280x720");
            // Stored only once both sides have passed, so width and height change together.
            o.width = w;
            o.height = h;
        }
    }
    return o;
}

}  // namespace aj

#pragma once
// Command-line flags of the game.
#include <cstdint>
#include <optional>
#include <string>

namespace aj {

struct Options {
    bool headless = false;
    bool autoplay = false;
    bool fullscreen = false;
    bool tapToCarry = false;   ///< tap-to-carry on for this run, not stored
    bool shortRounds = false;  ///< short rounds on for this run, not stored
    bool help = false;
    bool version = false;
    std::string scene = "Splash";
    std::optional<double> seconds;  ///< stop after this much simulated time
    std::optional<uint64_t> seed;
    std::string dataDir;     ///< empty: the per-user folder
    std::string assetsDir;   ///< empty: "assets" beside the executable
    std::string screenshot;  ///< write a PNG of the frame at `at` and exit
    double at = 0;
    int width = 0, height = 0;  ///< --size WxH
    std::string record;         ///< write the session's record here as it runs
    std::string replay;         ///< replay this record and check it, then exit
    // Online extras, stored in the settings file when given (an empty value clears one).
    std::optional<std::string> service;      ///< scheme and host of the more-games service
    std::optional<std::string> probe;        ///< the probe page's address
    std::optional<std::string> probeMarker;  ///< text expected in the probe page's first 80 characters
};

/// Parses argv; on a bad flag returns nothing and fills `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* helpText();

}  // namespace aj

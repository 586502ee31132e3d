#pragma once
// How often the window loop steps the world and presents. A screen that only drifts a cloud or
// blinks an eye, while nobody touches it, looks the same at a third of the frames, for a
// fraction of the work; a touch, a camera move, a new scene or a big change gets every frame
// again at once. Time in the world stays real: each present steps the whole frames the real time
// since the last one owes (frame_steps.h), so nothing plays slower.
namespace aj {

struct PaceSignals {
    double secondsSinceInput = 0;  ///< since the last touch, click or key (or the start)
    double changedShare = 0;       ///< share of the screen this frame repainted: 0 none, 1 all
    bool cameraMoved = false;      ///< the view's centre or zoom changed since last frame
    bool sceneChanged = false;     ///< another scene is showing than last frame
};

/// A child's finger at rest this long means they are watching, not playing.
constexpr double kQuietAfterSeconds = 2.0;
/// Up to this share of the screen changing a frame is ambient motion (the map's clouds are 2%).
constexpr double kAmbientShare = 0.1;
constexpr int kFullRate = 60;
constexpr int kAmbientRate = 20;

/// Frames per second for the frame after the one these signals describe.
int framesPerSecond(const PaceSignals& s);

}  // namespace aj

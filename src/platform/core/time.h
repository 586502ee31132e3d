#pragma once
// Frame clock as the game sees it.

namespace aj {

struct Time {
    float deltaTime = 0;          ///< scaled seconds of this frame
    float unscaledDeltaTime = 0;  ///< real seconds of this frame
    float timeScale = 1;          ///< factor from real to scaled time
    double time = 0;              ///< scaled seconds since launch
    double unscaledTime = 0;      ///< real seconds since launch
    double sceneStartTime = 0;    ///< scaled time at which the current scene loaded
    long long frame = 0;          ///< number of the current frame

    /// Scaled seconds since the current scene loaded.
    float timeSinceLevelLoad() const { return static_cast<float>(time - sceneStartTime); }
};

}  // namespace aj

#pragma once
// The window steps its world in whole 1/60 s frames, however often it presents: three a present
// at 20 Hz, one at 60 Hz, so a recorded session meets the same frames when it is replayed at
// the simulated clock. Time owed carries over; a stall is no leap.
#include <algorithm>
#include <cmath>

namespace aj {

class FrameSteps {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    /// At most this much real time is caught up at once (six frames).
    static constexpr double kMaxOwed = 0.1;

    /// Frames to step for `realSeconds` more of real time. The nearest whole number, so a
    /// present a little early or late at 60 Hz still steps one.
    int due(double realSeconds) {
        owed_ = std::min(owed_ + std::max(realSeconds, 0.0), kMaxOwed);
        const int n = static_cast<int>(std::floor(owed_ / kFrame + 0.5));
        owed_ -= n * double(kFrame);
        return n;
    }

private:
    double owed_ = 0;
};

}  // namespace aj

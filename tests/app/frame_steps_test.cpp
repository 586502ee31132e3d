// The window's whole frames: the real time between presents becomes the frames to step.
#include "app/frame_steps.h"

#include <gtest/gtest.h>

#include <vector>

namespace aj {
namespace {

TEST(FrameSteps, RealTimeBecomesWholeFramesWithNothingLostOrLeapt) {
    struct Case {
        const char* what;
        std::vector<double> presents;  // seconds between presents
        std::vector<int> frames;
    };
    const double f = 1.0 / 60;
    const Case cases[] = {
        {"60 Hz", {f, f, f}, {1, 1, 1}},
        {"20 Hz at rest", {3 * f, 3 * f}, {3, 3}},
        {"jitter around 60 Hz still steps one each", {0.8 * f, 1.2 * f, 0.9 * f, 1.1 * f}, {1, 1, 1, 1}},
        {"woken early, then the rest", {0.3 * f, 0.9 * f}, {0, 1}},
        {"a stall is caught up to six frames, no more", {2.0, f}, {6, 1}},
        {"time going back counts as none", {-1.0, f}, {0, 1}},
    };
    for (const Case& c : cases) {
        FrameSteps steps;
        std::vector<int> got;
        for (double s : c.presents) got.push_back(steps.due(s));
        EXPECT_EQ(got, c.frames) << c.what;
    }
}

}  // namespace
}  // namespace aj

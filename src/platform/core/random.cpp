#include "platform/core/random.h"

namespace aj {

int Random::range(int a, int b) {
    if (b <= a) return a;
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(engine_);
}

float Random::range(float a, float b) {
    // Draw on a closed grid of 2^24 + 1 steps so that both ends are reachable.
    constexpr uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<uint32_t> d(0, kSteps);
    return a + (b - a) * (static_cast<float>(d(engine_)) / static_cast<float>(kSteps));
}

}  // namespace aj

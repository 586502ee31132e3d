#pragma once
// The one seedable random source of the game.
#include <cstdint>
#include <random>

namespace aj {

class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void seed(uint64_t s) { engine_.seed(s); }

    /// Uniform integer in [a, b - 1]; returns a when b <= a.
    int range(int a, int b);
    /// Uniform real in [a, b], both ends possible.
    float range(float a, float b);

private:
    std::mt19937_64 engine_;
};

}  // namespace aj

#include "platform/core/random.h"

namespace aj {

namespace {

__extension__ typedef unsigned __int128 Wide;

/// A uniform draw in [0, n), n > 0, made as GCC's standard library makes it from a 64-bit engine
/// (Lemire's multiply-and-reject). Written out because each standard library maps engine output
/// to a range its own way: so every build, with either library, plays the same game for a seed.
uint64_t below(std::mt19937_64& engine, uint64_t n) {
    Wide product = static_cast<Wide>(engine()) * n;
    auto low = static_cast<uint64_t>(product);
    if (low < n) {
        const uint64_t threshold = -n % n;
        while (low < threshold) {
            product = static_cast<Wide>(engine()) * n;
            low = static_cast<uint64_t>(product);
        }
    }
    return static_cast<uint64_t>(product >> 64);
}

}  // namespace

int Random::range(int a, int b) {
    if (b <= a) return a;
    const uint64_t n = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(below(engine_, n)));
}

float Random::range(float a, float b) {
    // Draw on a closed grid of 2^24 + 1 steps so that both ends are reachable.
    constexpr uint32_t kSteps = 1u << 24;
    return a + (b - a) * (static_cast<float>(below(engine_, uint64_t{kSteps} + 1)) / static_cast<float>(kSteps));
}

}  // namespace aj

/*
 * Turns raw 32-bit Mersenne Twister draws into ranged numbers; an empty or reversed range gives
 * min without using up a draw.
 */
#include "engine/core/Random.h"

namespace engine {

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits first, since max - min can overflow an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    // For a span of 10 the limit is 4294967290, so the top 6 of the 2^32 possible draws are thrown
    // back.
    std::uint64_t draw;
    do {
        draw = rng_();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    const double unit = static_cast<double>(rng_()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(min + (max - min) * unit);
}

Random& Random::Global() {
    static Random global;
    return global;
}

}  // namespace engine

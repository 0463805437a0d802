#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Seedable random numbers. Whole numbers are uniform in [min, max); floats in [min, max].
class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : rng_(seed) {}

    void Seed(std::uint32_t seed) { rng_.seed(seed); }
    // A whole number in [min, max); min when the range is empty.
    int Range(int min, int max);
    // A float in [min, max].
    float Range(float min, float max);
    // A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

    // The process-wide generator the game draws from (seeded by --seed).
    static Random& Global();

private:
    std::mt19937 rng_;
};

}  // namespace engine

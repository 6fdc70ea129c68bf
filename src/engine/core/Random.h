#pragma once
#include <cstdint>
#include <random>

namespace eng {

// The shared generator. Value() is uniform over [0, 1] with both ends possible,
// which the game's draws rely on (a rounded draw reaches its top value).
class Random {
public:
    static void Seed(std::uint64_t seed);
    static void SeedFromClock();
    // Uniform in [0, 1], both ends included.
    [[nodiscard]] static float Value();
    // Uniform in [min, max], both ends included.
    [[nodiscard]] static float Range(float min, float max);
    // Uniform integer in [min, max); returns min when max <= min.
    [[nodiscard]] static int Range(int min, int maxExclusive);
};

}  // namespace eng

/*
 * All draws advance one process-wide Mersenne Twister, so a given seed repeats its results only
 * when the calls also come in the same order.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace eng {
namespace {
std::mt19937_64& Generator() {
    // Until a seed is set, each run starts from this same state.
    static std::mt19937_64 generator{0x5eedULL};
    return generator;
}
// 2^24 + 1 equally likely steps cover [0, 1] with both ends reachable and every
// step exactly representable as a float.
constexpr std::uint64_t kSteps = (1ULL << 24);
}  // namespace

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

void Random::SeedFromClock() {
    Seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

float Random::Value() {
    const std::uint64_t step = Generator()() % (kSteps + 1);
    return static_cast<float>(step) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
    // Also keeps the span from being zero, which the remainder below could not take.
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // For (3, 7) the span is 4, so remainders 0 to 3 give 3 to 6.
    return min + static_cast<int>(Generator()() % span);
}

}  // namespace eng

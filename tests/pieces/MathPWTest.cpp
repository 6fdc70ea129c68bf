/*
 * Checks the angle helpers against values taken from acos, and the random helper over many draws.
 * Both random tests seed the generator first, so their sequence of numbers, and with it the
 * result, repeats from run to run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "pieces/MathPW.h"

namespace {

using ServicePW::MathPW;

TEST(MathPWTest, AnglesInRadiansAndDegrees) {
    // From (1, 1) to (1, 3) is straight up, a quarter turn, and acos(0) is pi/2. The next line
    // points left, a half turn: acos(-1) is pi.
    EXPECT_FLOAT_EQ(MathPW::AngleRad({1, 1}, {1, 3}), std::acos(0.f));
    EXPECT_FLOAT_EQ(MathPW::AngleRad({0, 0}, {-1, 0}), std::acos(-1.f));
    // The flag picks the unit.
    EXPECT_FLOAT_EQ(MathPW::AngleDeg({0, 0}, {1, 1}, true), 45.f);
    EXPECT_FLOAT_EQ(MathPW::AngleDeg({0, 0}, {1, 1}, false), std::acos(-1.f) / 4.f);
    const eng::Vec2 v = MathPW::AngleToVector(std::acos(0.f));
    EXPECT_NEAR(v.x, 0.f, 1e-6f);
    EXPECT_NEAR(v.y, 1.f, 1e-6f);
}

TEST(MathPWTest, RoundedRandomNumbersAreWholeNumbersFromMinToMax) {
    eng::Random::Seed(7);
    std::set<float> seen;
    for (int i = 0; i < 20000; ++i) {
        const float n = MathPW::RandomNumber(1, 6, true);
        EXPECT_EQ(n, std::floor(n));
        seen.insert(n);
    }
    // Every face shows up; 7 would need a draw of exactly 1 (1 in 2^24 + 1).
    EXPECT_EQ(seen, (std::set<float>{1, 2, 3, 4, 5, 6}));
}

TEST(MathPWTest, UnroundedRandomNumbersStayInRange) {
    eng::Random::Seed(11);
    for (int i = 0; i < 1000; ++i) {
        const float n = MathPW::RandomNumber(-2.5f, 4.f, false);
        EXPECT_GE(n, -2.5f);
        EXPECT_LE(n, 4.f);
    }
}

}  // namespace

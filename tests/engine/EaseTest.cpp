/*
 * Checks the easing curves in two ways: a parameterized suite runs each one at its start, its end
 * and with no duration, and fixed tables compare points inside the run with known values.
 * EaseEvaluate takes time, begin, change and duration, while EaseProgress takes a progress from 0
 * to 1 and, for Back, an overshoot.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Ease.h"

namespace {
using eng::Ease;

class EveryEase : public ::testing::TestWithParam<int> {};

TEST_P(EveryEase, StartsAtBeginAndEndsAtBeginPlusChange) {
    const Ease ease = static_cast<Ease>(GetParam());
    struct Run {
        float b, c, d;
    };
    // The runs mix a falling change, a nonzero begin and durations from 0.06 to 2, so a curve that
    // ignores one of the arguments misses an end point.
    for (const Run run : {Run{0.f, 1.f, 1.f}, Run{2.f, 5.f, 0.5f}, Run{-1.f, -3.f, 2.f}, Run{10.f, 0.25f, 0.06f}}) {
        // Float error grows with the values, so the tolerance does too: begin 2 and change 5 allow
        // 8e-5.
        const float tolerance = 1e-5f * (1.f + std::abs(run.b) + std::abs(run.c));
        EXPECT_NEAR(eng::EaseEvaluate(ease, 0.f, run.b, run.c, run.d), run.b, tolerance) << "b " << run.b;
        EXPECT_NEAR(eng::EaseEvaluate(ease, run.d, run.b, run.c, run.d), run.b + run.c, tolerance) << "b " << run.b;
    }
    // With duration 0 the result is begin plus change, 3 + 4, even at time 0; dividing by the
    // duration would give NaN instead.
    EXPECT_FLOAT_EQ(eng::EaseEvaluate(ease, 0.f, 3.f, 4.f, 0.f), 7.f) << "a run of no length is over";
}

// The range excludes its end, so the values run from 0 to EASE_COUNT - 1 and a new curve within
// that count is tested without an edit here. The names become test names, which must be unique.
INSTANTIATE_TEST_SUITE_P(Ease, EveryEase, ::testing::Range(0, eng::EASE_COUNT),
                         [](const auto& info) { return std::string(eng::EaseName(static_cast<Ease>(info.param))); });

// Values at points inside the run, worked out by hand from the classic
// equations; they catch a wrong sign or exponent that the end points hide.
TEST(EaseShape, InsideValuesMatchTheClassicCurves) {
    struct Case {
        Ease ease;
        float progress;
        float expected;
    };
    // The in-out curves are sampled in one half or at the middle: InOutQuad at 0.75 is 1 - 2 *
    // 0.25 * 0.25 = 0.875. The three OutBounce points fall into different arcs, which change at
    // 1/2.75 and 2/2.75.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.25f, (1.f - std::sqrt(0.5f)) / 2.f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InOutCirc, 0.75f, (std::sqrt(0.75f) + 1.f) / 2.f},
        {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Ease::OutBack, 0.5f, 0.25f * (2.70158f * -0.5f + 1.70158f) + 1.f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.85f, 7.5625f * (0.85f - 2.25f / 2.75f) * (0.85f - 2.25f / 2.75f) + 0.9375f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(eng::EaseProgress(c.ease, c.progress), c.expected, 1e-5f)
            << eng::EaseName(c.ease) << " at " << c.progress;
}

TEST(EaseShape, TimeBeginChangeAndDurationScaleTheCurve) {
    // OutQuad from 10 down by 4 over 2 s, at 1 s: 10 - 4 * 0.75.
    EXPECT_FLOAT_EQ(eng::EaseEvaluate(Ease::OutQuad, 1.f, 10.f, -4.f, 2.f), 7.f);
    // The overshoot shapes Back: with none, InBack is the cubic curve; the
    // in-out form scales it by 1.525 (the half-way point stays the middle).
    EXPECT_FLOAT_EQ(eng::EaseProgress(Ease::InBack, 0.5f, 0.f), 0.125f);
    // At progress 0.25 the first half of the curve is itself half done, hence the 0.5 inside. With
    // s = 4.575 the result is about -0.223, a dip below the start.
    const float s = 3.f * 1.525f;
    EXPECT_NEAR(eng::EaseProgress(Ease::InOutBack, 0.25f, 3.f), 0.5f * 0.25f * ((s + 1.f) * 0.5f - s), 1e-5f);
    // More overshoot rises further past the end: about 1.162 for 3 and 1.225 for 4.
    EXPECT_LT(eng::EaseProgress(Ease::OutBack, 0.7f, 3.f), eng::EaseProgress(Ease::OutBack, 0.7f, 4.f));
}
}  // namespace

/*
 * Checks the easing functions of TweenPW from one table that pairs a function with its enum
 * member. The first test calls the functions directly and checks both ends of a run. The second
 * goes through invokeByType and expects the same number as the direct call, so a wrong branch in
 * the dispatch shows up as a differing value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pieces/TweenPW.h"

namespace {

using ServicePW::TweenPW;
using Type = TweenPW::TweenType;
using Fn = std::function<float(float, float, float, float)>;

// Fixes the fifth argument at 1.70158 so that the Back functions fit Fn. The dispatch test passes
// the same number to invokeByType; change one without the other and the comparison fails.
Fn Back(float (*f)(float, float, float, float, float)) {
    return [f](float t, float b, float c, float d) { return f(t, b, c, d, 1.70158f); };
}

struct Curve {
    std::string name;
    Fn direct;
    std::optional<Type> type;  // the Quint functions have no member
};

std::vector<Curve> Curves() {
    return {
        {"LinearEaseNone", TweenPW::LinearEaseNone, Type::LinearEaseNone},
        {"SineEaseInOut", TweenPW::SineEaseInOut, Type::SineEaseInOut},
        {"SineEaseIn", TweenPW::SineEaseIn, Type::SineEaseIn},
        {"SineEaseOut", TweenPW::SineEaseOut, Type::SineEaseOut},
        {"QuadEaseInOut", TweenPW::QuadEaseInOut, Type::QuadEaseInOut},
        {"QuadEaseIn", TweenPW::QuadEaseIn, Type::QuadEaseIn},
        {"QuadEaseOut", TweenPW::QuadEaseOut, Type::QuadEaseOut},
        {"CubicEaseInOut", TweenPW::CubicEaseInOut, Type::CubicEaseInOut},
        {"CubicEaseIn", TweenPW::CubicEaseIn, Type::CubicEaseIn},
        {"CubicEaseOut", TweenPW::CubicEaseOut, Type::CubicEaseOut},
        {"QuartEaseInOut", TweenPW::QuartEaseInOut, Type::QuartEaseInOut},
        {"QuartEaseIn", TweenPW::QuartEaseIn, Type::QuartEaseIn},
        {"QuartEaseOut", TweenPW::QuartEaseOut, Type::QuartEaseOut},
        {"BackEaseInOut", Back(TweenPW::BackEaseInOut), Type::BackEaseInOut},
        {"BackEaseIn", Back(TweenPW::BackEaseIn), Type::BackEaseIn},
        {"BackEaseOut", Back(TweenPW::BackEaseOut), Type::BackEaseOut},
        {"BounceEaseOut", TweenPW::BounceEaseOut, Type::BounceEaseOut},
        {"QuintEaseInOut", TweenPW::QuintEaseInOut, std::nullopt},
        {"QuintEaseIn", TweenPW::QuintEaseIn, std::nullopt},
        {"QuintEaseOut", TweenPW::QuintEaseOut, std::nullopt},
    };
}

struct Span {
    float b, c, d;
};
// Besides the unit run there is one with a negative start and a duration below one, and one with a
// negative change, which falls from 5 to 2.5.
const std::vector<Span> kRuns{{0.f, 1.f, 1.f}, {-3.f, 10.f, 0.4f}, {5.f, -2.5f, 2.f}};

TEST(TweenPWTest, EveryCurveStartsAtBAndEndsAtBPlusC) {
    for (const Curve& curve : Curves())
        for (const Span& r : kRuns) {
            EXPECT_NEAR(curve.direct(0.f, r.b, r.c, r.d), r.b, 1e-5f) << curve.name;
            EXPECT_NEAR(curve.direct(r.d, r.b, r.c, r.d), r.b + r.c, 1e-5f) << curve.name;
        }
}

TEST(TweenPWTest, InvokeByTypeCallsTheFunctionOfTheSameName) {
    for (const Curve& curve : Curves()) {
        if (!curve.type) continue;
        // The duration is 1, so these are fractions of the run: two in the first half, the
        // midpoint and one in the second half.
        for (float t : {0.1f, 0.35f, 0.5f, 0.8f})
            EXPECT_FLOAT_EQ(TweenPW::invokeByType(*curve.type, t, 2.f, 3.f, 1.f, 1.70158f), curve.direct(t, 2.f, 3.f, 1.f))
                << curve.name << " t=" << t;
    }
    // The overshoot reaches the Back functions: with none, the in-curve is the cubic one.
    EXPECT_FLOAT_EQ(TweenPW::invokeByType(Type::BackEaseIn, 0.4f, 0.f, 1.f, 1.f, 0.f),
                    TweenPW::CubicEaseIn(0.4f, 0.f, 1.f, 1.f));
    // The in-curve first dips below its start: 0.2 * 0.2 * (2.70158 * 0.2 - 1.70158) is about
    // -0.046.
    EXPECT_LT(TweenPW::invokeByType(Type::BackEaseIn, 0.2f, 0.f, 1.f, 1.f, 1.70158f), 0.f);
}

}  // namespace

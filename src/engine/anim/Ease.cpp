/*
 * Computes easing curves as pure functions of the elapsed time `t`, the start value `b`, the total
 * change `c` and the duration `d`, running from `b` to `b + c`. EaseEvaluate picks the curve and
 * hands the longer ones to helpers; EaseProgress is the same on a 0 to 1 scale. `t` is not
 * clamped, so callers keep it between 0 and `d`.
 */
#include "engine/anim/Ease.h"

#include <cmath>
#include <numbers>

namespace eng {
namespace {
constexpr float PI = std::numbers::pi_v<float>;

// Each curve is written out as the classic equation, so that the game's own
// easing helper, which forwards to these, keeps the exact shapes it expects.

float BounceOut(float t, float b, float c, float d) {
    // Four parabolas, each recentred on its own low point. 7.5625 is 2.75 squared, so the first
    // reaches the full change at t = 1 / 2.75. Halfway through, with b = 0 and c = 1, the second
    // gives 0.015625 + 0.75 = 0.765625.
    t /= d;
    if (t < 1.f / 2.75f) return c * (7.5625f * t * t) + b;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return c * (7.5625f * t * t + 0.75f) + b;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return c * (7.5625f * t * t + 0.9375f) + b;
    }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f) + b;
}

// BounceOut played backwards and upside down, so the small bounces come first.
float BounceIn(float t, float b, float c, float d) { return c - BounceOut(d - t, 0.f, c, d) + b; }

float ElasticIn(float t, float b, float c, float d) {
    // The formula alone would start about 0.0005 of `c` away from `b`, so the ends are returned
    // exactly.
    if (t == 0.f) return b;
    t /= d;
    if (t == 1.f) return b + c;
    const float p = d * 0.3f;
    const float a = c;
    // A quarter of the period: it puts the sine at -1 when the shifted `t` is 0, so the curve
    // lands on `b + c`.
    const float s = p / 4.f;
    t -= 1.f;
    return -(a * std::pow(2.f, 10.f * t) * std::sin((t * d - s) * (2.f * PI) / p)) + b;
}

float ElasticOut(float t, float b, float c, float d) {
    if (t == 0.f) return b;
    t /= d;
    // Here it is the end that the formula would miss slightly, as the swing has not quite died
    // out.
    if (t == 1.f) return b + c;
    const float p = d * 0.3f;
    const float a = c;
    const float s = p / 4.f;
    return a * std::pow(2.f, -10.f * t) * std::sin((t * d - s) * (2.f * PI) / p) + c + b;
}

float ElasticInOut(float t, float b, float c, float d) {
    if (t == 0.f) return b;
    // `t` now runs from 0 to 2, one unit for each half.
    t /= d / 2.f;
    if (t == 2.f) return b + c;
    const float p = d * (0.3f * 1.5f);
    const float a = c;
    const float s = p / 4.f;
    t -= 1.f;
    // The swing grows up to the middle and shrinks after it; both formulas give b + c / 2 where
    // they meet.
    if (t < 0.f) return -0.5f * (a * std::pow(2.f, 10.f * t) * std::sin((t * d - s) * (2.f * PI) / p)) + b;
    return a * std::pow(2.f, -10.f * t) * std::sin((t * d - s) * (2.f * PI) / p) * 0.5f + c + b;
}
}  // namespace

float EaseEvaluate(Ease ease, float t, float b, float c, float d, float s) noexcept {
    // A tween without a duration is already at its end, and this keeps the divisions below away
    // from zero.
    if (d <= 0.f) return b + c;
    switch (ease) {
    case Ease::Linear: return c * t / d + b;

    case Ease::InSine: return -c * std::cos(t / d * (PI / 2.f)) + c + b;
    case Ease::OutSine: return c * std::sin(t / d * (PI / 2.f)) + b;
    case Ease::InOutSine: return -c / 2.f * (std::cos(PI * t / d) - 1.f) + b;

    case Ease::InQuad: t /= d; return c * t * t + b;
    case Ease::OutQuad: t /= d; return -c * t * (t - 2.f) + b;
    case Ease::InOutQuad:
        // The in-out curves scale `t` to 0 to 2 and use a mirrored formula past 1. At three
        // quarters, with b = 0 and c = 1, `t` becomes 1.5, then 0.5, and the result is 0.875.
        t /= d / 2.f;
        if (t < 1.f) return c / 2.f * t * t + b;
        t -= 1.f;
        return -c / 2.f * (t * (t - 2.f) - 1.f) + b;

    case Ease::InCubic: t /= d; return c * t * t * t + b;
    // The out curves shift `t` to -1 to 0, so the steep part comes first: halfway gives 1 - 0.125
    // = 0.875 of the change.
    case Ease::OutCubic: t = t / d - 1.f; return c * (t * t * t + 1.f) + b;
    case Ease::InOutCubic:
        t /= d / 2.f;
        if (t < 1.f) return c / 2.f * t * t * t + b;
        t -= 2.f;
        return c / 2.f * (t * t * t + 2.f) + b;

    case Ease::InQuart: t /= d; return c * t * t * t * t + b;
    // An even power loses the sign of the shifted `t`, so the sign of `c` is turned instead.
    case Ease::OutQuart: t = t / d - 1.f; return -c * (t * t * t * t - 1.f) + b;
    case Ease::InOutQuart:
        t /= d / 2.f;
        if (t < 1.f) return c / 2.f * t * t * t * t + b;
        t -= 2.f;
        return -c / 2.f * (t * t * t * t - 2.f) + b;

    case Ease::InQuint: t /= d; return c * t * t * t * t * t + b;
    case Ease::OutQuint: t = t / d - 1.f; return c * (t * t * t * t * t + 1.f) + b;
    case Ease::InOutQuint:
        t /= d / 2.f;
        if (t < 1.f) return c / 2.f * t * t * t * t * t + b;
        t -= 2.f;
        return c / 2.f * (t * t * t * t * t + 2.f) + b;

    // The power only falls to 2^-10, never to 0, so the start is returned exactly; the other two
    // curves treat their ends likewise.
    case Ease::InExpo: return t == 0.f ? b : c * std::pow(2.f, 10.f * (t / d - 1.f)) + b;
    case Ease::OutExpo: return t == d ? b + c : c * (-std::pow(2.f, -10.f * t / d) + 1.f) + b;
    case Ease::InOutExpo:
        if (t == 0.f) return b;
        if (t == d) return b + c;
        t /= d / 2.f;
        if (t < 1.f) return c / 2.f * std::pow(2.f, 10.f * (t - 1.f)) + b;
        t -= 1.f;
        return c / 2.f * (-std::pow(2.f, -10.f * t) + 2.f) + b;

    // A `t` beyond `d` would put a negative number under the root and give NaN.
    case Ease::InCirc: t /= d; return -c * (std::sqrt(1.f - t * t) - 1.f) + b;
    case Ease::OutCirc: t = t / d - 1.f; return c * std::sqrt(1.f - t * t) + b;
    case Ease::InOutCirc:
        t /= d / 2.f;
        if (t < 1.f) return -c / 2.f * (std::sqrt(1.f - t * t) - 1.f) + b;
        t -= 2.f;
        return c / 2.f * (std::sqrt(1.f - t * t) + 1.f) + b;

    // `s` sets how far the curve first backs away: with s = 1, a quarter of the way in, it is
    // 0.03125 of `c` before `b`.
    case Ease::InBack: t /= d; return c * t * t * ((s + 1.f) * t - s) + b;
    case Ease::OutBack: t = t / d - 1.f; return c * (t * t * ((s + 1.f) * t + s) + 1.f) + b;
    case Ease::InOutBack:
        // Each half covers only half the change, so the overshoot is enlarged to stay noticeable.
        s *= 1.525f;
        t /= d / 2.f;
        if (t < 1.f) return c / 2.f * (t * t * ((s + 1.f) * t - s)) + b;
        t -= 2.f;
        return c / 2.f * (t * t * ((s + 1.f) * t + s) + 2.f) + b;

    case Ease::InElastic: return ElasticIn(t, b, c, d);
    case Ease::OutElastic: return ElasticOut(t, b, c, d);
    case Ease::InOutElastic: return ElasticInOut(t, b, c, d);

    case Ease::InBounce: return BounceIn(t, b, c, d);
    case Ease::OutBounce: return BounceOut(t, b, c, d);
    case Ease::InOutBounce:
        // The halves are computed from a start of 0 and `b` is added last, so that halving does
        // not affect it.
        if (t < d / 2.f) return BounceIn(t * 2.f, 0.f, c, d) * 0.5f + b;
        return BounceOut(t * 2.f - d, 0.f, c, d) * 0.5f + c * 0.5f + b;
    }
    // Reached only by a value that names no curve, which then runs linearly.
    return c * t / d + b;
}

// Back and elastic curves leave the 0 to 1 range on their way.
float EaseProgress(Ease ease, float progress, float overshoot) noexcept {
    return EaseEvaluate(ease, progress, 0.f, 1.f, 1.f, overshoot);
}

const char* EaseName(Ease ease) noexcept {
    // Indexed by the enum's value, so the order has to match Ease. A name too few would leave a
    // null pointer at the end.
    static constexpr const char* NAMES[EASE_COUNT] = {
        "Linear",
        "InSine", "OutSine", "InOutSine",
        "InQuad", "OutQuad", "InOutQuad",
        "InCubic", "OutCubic", "InOutCubic",
        "InQuart", "OutQuart", "InOutQuart",
        "InQuint", "OutQuint", "InOutQuint",
        "InExpo", "OutExpo", "InOutExpo",
        "InCirc", "OutCirc", "InOutCirc",
        "InBack", "OutBack", "InOutBack",
        "InElastic", "OutElastic", "InOutElastic",
        "InBounce", "OutBounce", "InOutBounce",
    };
    const int i = static_cast<int>(ease);
    return i >= 0 && i < EASE_COUNT ? NAMES[i] : "?";
}

}  // namespace eng

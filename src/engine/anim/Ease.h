#pragma once
#include <cstdint>

namespace eng {

// Easing curves: linear and the classic in / out / in-out families.
enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr int EASE_COUNT = static_cast<int>(Ease::InOutBounce) + 1;
inline constexpr float DEFAULT_OVERSHOOT = 1.70158f;

// The one implementation of the easing equations, in the classic form of
// (time, begin, change, duration): t runs from 0 to d and the result from b to
// b + c. t is not clamped, so a caller may sample outside the run. overshoot
// shapes the Back curves only (the in-out Back scales it by 1.525 as the
// classic equation does); Elastic uses the classic period 0.3 d (0.45 d for
// in-out) and an amplitude of |c|. A duration of 0 or less means the ease is
// already over: the result is b + c.
[[nodiscard]] float EaseEvaluate(Ease ease, float t, float b, float c, float d,
                                 float overshoot = DEFAULT_OVERSHOOT) noexcept;

// The same curve over a progress of 0..1, giving 0..1 (Back and Elastic leave
// that range on the way).
[[nodiscard]] float EaseProgress(Ease ease, float progress, float overshoot = DEFAULT_OVERSHOOT) noexcept;

// The enumerator's name ("OutBack"), for logs and test names.
[[nodiscard]] const char* EaseName(Ease ease) noexcept;

}  // namespace eng

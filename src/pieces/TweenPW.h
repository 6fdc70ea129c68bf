#pragma once

namespace ServicePW {

// Easing values computed directly: (t, b, c, d) = elapsed time, start value,
// total change, duration; the result runs from b at t = 0 to b + c at t = d.
// Every curve is the engine's own (eng::EaseEvaluate); this class only gives
// them the game's names.
class TweenPW {
public:
    enum class TweenType {
        LinearEaseNone = 0,
        SineEaseInOut = 1,
        SineEaseIn = 2,
        SineEaseOut = 3,
        QuadEaseInOut = 4,
        QuadEaseIn = 5,
        QuadEaseOut = 6,
        CubicEaseInOut = 7,
        CubicEaseIn = 8,
        CubicEaseOut = 9,
        QuartEaseInOut = 10,
        QuartEaseIn = 11,
        QuartEaseOut = 12,
        BackEaseInOut = 13,
        BackEaseIn = 14,
        BackEaseOut = 15,
        BounceEaseOut = 16,
    };

    [[nodiscard]] static float LinearEaseNone(float t, float b, float c, float d);
    [[nodiscard]] static float SineEaseInOut(float t, float b, float c, float d);
    [[nodiscard]] static float SineEaseIn(float t, float b, float c, float d);
    [[nodiscard]] static float SineEaseOut(float t, float b, float c, float d);
    [[nodiscard]] static float QuadEaseInOut(float t, float b, float c, float d);
    [[nodiscard]] static float QuadEaseIn(float t, float b, float c, float d);
    [[nodiscard]] static float QuadEaseOut(float t, float b, float c, float d);
    [[nodiscard]] static float CubicEaseInOut(float t, float b, float c, float d);
    [[nodiscard]] static float CubicEaseIn(float t, float b, float c, float d);
    [[nodiscard]] static float CubicEaseOut(float t, float b, float c, float d);
    [[nodiscard]] static float QuartEaseInOut(float t, float b, float c, float d);
    [[nodiscard]] static float QuartEaseIn(float t, float b, float c, float d);
    [[nodiscard]] static float QuartEaseOut(float t, float b, float c, float d);
    [[nodiscard]] static float QuintEaseInOut(float t, float b, float c, float d);
    [[nodiscard]] static float QuintEaseIn(float t, float b, float c, float d);
    [[nodiscard]] static float QuintEaseOut(float t, float b, float c, float d);
    // s: the overshoot.
    [[nodiscard]] static float BackEaseInOut(float t, float b, float c, float d, float s);
    [[nodiscard]] static float BackEaseIn(float t, float b, float c, float d, float s);
    [[nodiscard]] static float BackEaseOut(float t, float b, float c, float d, float s);
    [[nodiscard]] static float BounceEaseOut(float t, float b, float c, float d);

    // The function named like the member; only the Back functions use s.
    [[nodiscard]] static float invokeByType(TweenType tweenType, float t, float b, float c, float d, float s);
};

}  // namespace ServicePW

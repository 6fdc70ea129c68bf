/*
 * Evaluates easing curves by passing each call on to the engine with the matching Ease value, so
 * no curve is worked out here. Callers either name a curve directly or let invokeByType pick one
 * from a TweenType held as data. The functions are static and keep no state between calls. The
 * third value is the change, not the end: to go from 10 to 30, pass b = 10 and c = 20, and the
 * linear curve gives 15 at t = 1 of d = 4.
 */
#include "pieces/TweenPW.h"

#include "engine/anim/Ease.h"

namespace ServicePW {

using eng::Ease;
using eng::EaseEvaluate;

float TweenPW::LinearEaseNone(float t, float b, float c, float d) { return EaseEvaluate(Ease::Linear, t, b, c, d); }
float TweenPW::SineEaseInOut(float t, float b, float c, float d) { return EaseEvaluate(Ease::InOutSine, t, b, c, d); }
float TweenPW::SineEaseIn(float t, float b, float c, float d) { return EaseEvaluate(Ease::InSine, t, b, c, d); }
float TweenPW::SineEaseOut(float t, float b, float c, float d) { return EaseEvaluate(Ease::OutSine, t, b, c, d); }
float TweenPW::QuadEaseInOut(float t, float b, float c, float d) { return EaseEvaluate(Ease::InOutQuad, t, b, c, d); }
float TweenPW::QuadEaseIn(float t, float b, float c, float d) { return EaseEvaluate(Ease::InQuad, t, b, c, d); }
float TweenPW::QuadEaseOut(float t, float b, float c, float d) { return EaseEvaluate(Ease::OutQuad, t, b, c, d); }
float TweenPW::CubicEaseInOut(float t, float b, float c, float d) {
    return EaseEvaluate(Ease::InOutCubic, t, b, c, d);
}
float TweenPW::CubicEaseIn(float t, float b, float c, float d) { return EaseEvaluate(Ease::InCubic, t, b, c, d); }
float TweenPW::CubicEaseOut(float t, float b, float c, float d) { return EaseEvaluate(Ease::OutCubic, t, b, c, d); }
float TweenPW::QuartEaseInOut(float t, float b, float c, float d) {
    return EaseEvaluate(Ease::InOutQuart, t, b, c, d);
}
float TweenPW::QuartEaseIn(float t, float b, float c, float d) { return EaseEvaluate(Ease::InQuart, t, b, c, d); }
float TweenPW::QuartEaseOut(float t, float b, float c, float d) { return EaseEvaluate(Ease::OutQuart, t, b, c, d); }
float TweenPW::QuintEaseInOut(float t, float b, float c, float d) {
    return EaseEvaluate(Ease::InOutQuint, t, b, c, d);
}
float TweenPW::QuintEaseIn(float t, float b, float c, float d) { return EaseEvaluate(Ease::InQuint, t, b, c, d); }
float TweenPW::QuintEaseOut(float t, float b, float c, float d) { return EaseEvaluate(Ease::OutQuint, t, b, c, d); }
// The overshoot s goes on as the engine's extra last argument; the curves outside the Back group
// are called without it.
float TweenPW::BackEaseInOut(float t, float b, float c, float d, float s) {
    return EaseEvaluate(Ease::InOutBack, t, b, c, d, s);
}
float TweenPW::BackEaseIn(float t, float b, float c, float d, float s) {
    return EaseEvaluate(Ease::InBack, t, b, c, d, s);
}
float TweenPW::BackEaseOut(float t, float b, float c, float d, float s) {
    return EaseEvaluate(Ease::OutBack, t, b, c, d, s);
}
float TweenPW::BounceEaseOut(float t, float b, float c, float d) { return EaseEvaluate(Ease::OutBounce, t, b, c, d); }

// Lets a curve be chosen at run time. s has to be passed for every type, but it has no effect
// outside the three Back cases. The Quint curves have no TweenType value, so they can be reached
// only by calling them directly.
float TweenPW::invokeByType(TweenType tweenType, float t, float b, float c, float d, float s) {
    switch (tweenType) {
    case TweenType::LinearEaseNone: return LinearEaseNone(t, b, c, d);
    case TweenType::SineEaseInOut: return SineEaseInOut(t, b, c, d);
    case TweenType::SineEaseIn: return SineEaseIn(t, b, c, d);
    case TweenType::SineEaseOut: return SineEaseOut(t, b, c, d);
    case TweenType::QuadEaseInOut: return QuadEaseInOut(t, b, c, d);
    case TweenType::QuadEaseIn: return QuadEaseIn(t, b, c, d);
    case TweenType::QuadEaseOut: return QuadEaseOut(t, b, c, d);
    case TweenType::CubicEaseInOut: return CubicEaseInOut(t, b, c, d);
    case TweenType::CubicEaseIn: return CubicEaseIn(t, b, c, d);
    case TweenType::CubicEaseOut: return CubicEaseOut(t, b, c, d);
    case TweenType::QuartEaseInOut: return QuartEaseInOut(t, b, c, d);
    case TweenType::QuartEaseIn: return QuartEaseIn(t, b, c, d);
    case TweenType::QuartEaseOut: return QuartEaseOut(t, b, c, d);
    case TweenType::BackEaseInOut: return BackEaseInOut(t, b, c, d, s);
    case TweenType::BackEaseIn: return BackEaseIn(t, b, c, d, s);
    case TweenType::BackEaseOut: return BackEaseOut(t, b, c, d, s);
    case TweenType::BounceEaseOut: return BounceEaseOut(t, b, c, d);
    }
    // Reached only when tweenType holds a number outside the enumerators, such as 17 cast from an
    // integer. The value then stays at its start for the whole tween, and the function still
    // returns something defined. A new enumerator without a case above would end up here too.
    return b;
}

}  // namespace ServicePW

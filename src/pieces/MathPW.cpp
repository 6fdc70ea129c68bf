/*
 * Stateless helpers for angles and random numbers; angles are in radians unless AngleDeg is asked
 * to convert.
 */
#include "pieces/MathPW.h"

#include <cmath>

#include "engine/core/Random.h"

namespace ServicePW {

float MathPW::AngleRad(eng::Vec2 point1, eng::Vec2 point2) {
    return std::atan2(point2.y - point1.y, point2.x - point1.x);
}

float MathPW::AngleDeg(eng::Vec2 point1, eng::Vec2 point2, bool toDegree) {
    const float radians = AngleRad(point1, point2);
    return toDegree ? radians * 57.29578f : radians;
}

float MathPW::RandomNumber(float min, float max, bool round) {
    const float v = eng::Random::Value();
    // For 1 to 3, v = 0.5 gives floor(1.5) + 1 = 2. The result is whole when min is.
    if (round) return std::floor((max - min + 1.f) * v) + min;
    return (max - min) * v + min;
}

eng::Vec2 MathPW::AngleToVector(float angle) { return {std::cos(angle), std::sin(angle)}; }

}  // namespace ServicePW

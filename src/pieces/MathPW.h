#pragma once
#include "engine/core/Math.h"

namespace ServicePW {

// Angle and random-number helpers. They hold no state.
class MathPW {
public:
    // atan2 of the step from point1 to point2, in radians.
    [[nodiscard]] static float AngleRad(eng::Vec2 point1, eng::Vec2 point2);
    // The same angle in degrees when `toDegree` is set, else in radians.
    [[nodiscard]] static float AngleDeg(eng::Vec2 point1, eng::Vec2 point2, bool toDegree);
    // (max - min) * v + min for a shared uniform v in [0, 1]; with `round`,
    // floor((max - min + 1) * v) + min, a whole number from min to max that
    // reaches max + 1 only at v = 1.
    [[nodiscard]] static float RandomNumber(float min, float max, bool round);
    // (cos angle, sin angle), angle in radians.
    [[nodiscard]] static eng::Vec2 AngleToVector(float angle);
};

}  // namespace ServicePW

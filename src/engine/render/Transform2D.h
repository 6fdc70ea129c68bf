#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace eng {

// A 2D affine map p -> (a x + c y + tx, b x + d y + ty).
struct Transform2D {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    // Scale, then rotate (degrees, counter-clockwise with y up), then move.
    [[nodiscard]] static Transform2D Trs(Vec2 position, float degrees, Vec2 scale) {
        const float r = degrees * kDegToRad;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
    [[nodiscard]] constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map after `inner`: (*this)(inner(p)).
    [[nodiscard]] constexpr Transform2D operator*(const Transform2D& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b, a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    // False when the map squashes everything onto a line or a point.
    [[nodiscard]] bool Invert(Transform2D& out) const {
        const float det = a * d - b * c;
        if (std::abs(det) < 1e-12f) return false;
        const float inv = 1.f / det;
        out = {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
        return true;
    }
};

}  // namespace eng

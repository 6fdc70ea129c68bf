/*
 * Evaluates a gradient by reducing the point to a fraction between 0 and 1 and mixing the two
 * colours by it, so points beyond either end take that end's pure colour.
 */
#include "engine/render/Paint.h"

#include <algorithm>

namespace eng {

Color Paint::At(Vec2 p) const {
    switch (kind) {
    case Kind::Solid: return from;
    case Kind::Linear: {
        const Vec2 axis = end - start;
        const float lengthSquared = axis.x * axis.x + axis.y * axis.y;
        // Equal start and end give no direction and would divide by zero.
        if (lengthSquared <= 0.f) return from;
        const float t = ((p.x - start.x) * axis.x + (p.y - start.y) * axis.y) / lengthSquared;
        return Color::Lerp(from, to, std::clamp(t, 0.f, 1.f));
    }
    case Kind::Radial: {
        if (radius <= 0.f) return to;
        return Color::Lerp(from, to, std::clamp((p - start).Length() / radius, 0.f, 1.f));
    }
    }
    return from;
}

}  // namespace eng

#pragma once
#include "engine/core/Math.h"

namespace eng {

// What a Painter fills a shape with: one colour, or a two-colour gradient
// along a line or outwards from a centre. Points are texture pixels.
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color from = Color::White;
    Color to = Color::White;
    Vec2 start;       // Linear: where `from` is pure; Radial: the centre
    Vec2 end;         // Linear: where `to` is pure
    float radius = 1.f;  // Radial: distance at which `to` is pure

    [[nodiscard]] static Paint Solid(Color color) { return {Kind::Solid, color, color, {}, {}, 1.f}; }
    [[nodiscard]] static Paint Linear(Vec2 start, Vec2 end, Color from, Color to) {
        return {Kind::Linear, from, to, start, end, 1.f};
    }
    [[nodiscard]] static Paint Radial(Vec2 centre, float radius, Color inner, Color outer) {
        return {Kind::Radial, inner, outer, centre, {}, radius};
    }

    [[nodiscard]] Color At(Vec2 p) const;
};

}  // namespace eng

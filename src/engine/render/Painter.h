#pragma once
#include <span>

#include "engine/core/Math.h"
#include "engine/render/Paint.h"
#include "engine/render/Texture.h"

namespace eng {

// Draws procedural art into a Texture. Coordinates are texture pixels with y
// growing downwards, so a Rect's x, y is its top-left corner here; pixel
// centres sit at +0.5. Shapes have anti-aliased edges (one pixel of coverage
// ramp) and are blended over what is already there. Every call marks the
// texture changed.
class Painter {
public:
    explicit Painter(Texture& texture) : texture_(texture) {}

    [[nodiscard]] Texture& texture() const { return texture_; }
    [[nodiscard]] int Width() const { return texture_.Width(); }
    [[nodiscard]] int Height() const { return texture_.Height(); }

    // Replaces every pixel (no blending).
    void Clear(Color color);
    void FillRect(Rect rect, const Paint& paint);
    void FillRoundedRect(Rect rect, float radius, const Paint& paint);
    // A band of `width` just inside the rounded rectangle's edge.
    void StrokeRoundedRect(Rect rect, float radius, float width, const Paint& paint);
    void FillCircle(Vec2 centre, float radius, const Paint& paint);
    // A ring of `width` centred on the circle of `radius`.
    void StrokeCircle(Vec2 centre, float radius, float width, const Paint& paint);
    void FillEllipse(Vec2 centre, Vec2 radii, const Paint& paint);
    // A convex polygon, points in either winding order.
    void FillConvexPolygon(std::span<const Vec2> points, const Paint& paint);
    // A stroke from a to b with round caps.
    void DrawLine(Vec2 a, Vec2 b, float width, const Paint& paint);
    // Multiplies the opacity of every pixel (fades a finished picture).
    void MultiplyAlpha(float factor);

private:
    template <class Distance> void FillShape(Rect bounds, const Paint& paint, Distance distance);
    void Blend(int x, int y, Color color, float coverage);

    Texture& texture_;
};

}  // namespace eng

/*
 * Rasterises shapes from signed distances. The fill and stroke methods hand FillShape a bounding
 * box, a paint and a function that gives a point's distance to the shape's edge, negative inside.
 * FillShape turns the distance at a pixel's centre into coverage, and Blend composites the paint's
 * colour there over the texture. Clear and MultiplyAlpha bypass that path and rewrite pixels
 * directly. Later calls land on top of earlier ones, so call order is layer order.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Signed distance from p to a rounded rectangle (negative inside).
float RoundedRectDistance(Vec2 p, Rect rect, float radius) {
    const Vec2 half{rect.w * 0.5f, rect.h * 0.5f};
    // A radius above half the shorter side would make the corners overlap: a 20 x 10 rectangle
    // asked for 8 gets 5.
    radius = std::clamp(radius, 0.f, std::min(half.x, half.y));
    const Vec2 centre{rect.x + half.x, rect.y + half.y};
    // Taking absolute offsets lets one corner stand for all four. In a 20 x 10 rectangle with
    // radius 2, a point 13 right of the centre at mid height has qx = 13 - 8 = 5 and qy = -3, so
    // the distance is 5 + 0 - 2 = 3.
    const float qx = std::abs(p.x - centre.x) - (half.x - radius);
    const float qy = std::abs(p.y - centre.y) - (half.y - radius);
    const float outside = Vec2{std::max(qx, 0.f), std::max(qy, 0.f)}.Length();
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float lengthSquared = Dot(ab, ab);
    // Clamping makes points past an end measure to that end, which is what rounds a line's caps. A
    // zero-length segment acts as a single point.
    const float t = lengthSquared > 0.f ? std::clamp(Dot(p - a, ab) / lengthSquared, 0.f, 1.f) : 0.f;
    return (p - (a + ab * t)).Length();
}

Rect Grow(Rect r, float by) { return {r.x - by, r.y - by, r.w + 2.f * by, r.h + 2.f * by}; }
}  // namespace

void Painter::Clear(Color color) {
    // SetPixel encodes the colour once in the texture's own format; the loop then only copies
    // those bytes to the other pixels.
    texture_.SetPixel(0, 0, color);
    std::uint8_t* pixels = texture_.Pixels();
    const auto size = static_cast<std::size_t>(texture_.BytesPerPixel());
    const std::size_t count = static_cast<std::size_t>(texture_.Width()) * texture_.Height();
    for (std::size_t i = 1; i < count; ++i) std::copy(pixels, pixels + size, pixels + i * size);
    texture_.MarkChanged();
}

void Painter::Blend(int x, int y, Color src, float coverage) {
    const float sa = src.a * coverage;
    if (sa <= 0.f) return;
    const Color dst = texture_.GetPixel(x, y);
    const float outA = sa + dst.a * (1.f - sa);
    if (outA <= 0.f) return;
    // Colours are stored unmultiplied, so both are weighted by alpha and the sum is divided by the
    // resulting alpha. Opaque red at half coverage over opaque blue has sa 0.5, keep 0.5 and outA
    // 1, giving (0.5, 0, 0.5).
    const float keep = dst.a * (1.f - sa);
    texture_.SetPixel(x, y,
                      {(src.r * sa + dst.r * keep) / outA, (src.g * sa + dst.g * keep) / outA,
                       (src.b * sa + dst.b * keep) / outA, outA});
}

template <class Distance> void Painter::FillShape(Rect bounds, const Paint& paint, Distance distance) {
    // The edge ramp reaches half a pixel outside the shape, so tight bounds would cut it off.
    bounds = Grow(bounds, 1.f);
    // Clipping to the texture bounds the work for large shapes and leaves the loops empty for
    // shapes wholly outside.
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y)));
    const int x1 = std::min(texture_.Width(), static_cast<int>(std::ceil(bounds.x + bounds.w)));
    const int y1 = std::min(texture_.Height(), static_cast<int>(std::ceil(bounds.y + bounds.h)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            // A pixel centre on the edge is half covered; coverage is full from half a pixel
            // inside and gone from half a pixel outside.
            const float coverage = std::clamp(0.5f - distance(p), 0.f, 1.f);
            if (coverage > 0.f) Blend(x, y, paint.At(p), coverage);
        }
    texture_.MarkChanged();
}

void Painter::FillRect(Rect rect, const Paint& paint) {
    FillShape(rect, paint, [rect](Vec2 p) { return RoundedRectDistance(p, rect, 0.f); });
}

void Painter::FillRoundedRect(Rect rect, float radius, const Paint& paint) {
    FillShape(rect, paint, [rect, radius](Vec2 p) { return RoundedRectDistance(p, rect, radius); });
}

void Painter::StrokeRoundedRect(Rect rect, float radius, float width, const Paint& paint) {
    const float half = width * 0.5f;
    // The band is every point within half a width of this middle outline. For width 4 the outline
    // runs 2 inside the edge, so the band spans 0 to 4 inwards.
    const Rect middle = Grow(rect, -half);
    const float middleRadius = std::max(0.f, radius - half);
    FillShape(rect, paint, [middle, middleRadius, half](Vec2 p) {
        return std::abs(RoundedRectDistance(p, middle, middleRadius)) - half;
    });
}

void Painter::FillCircle(Vec2 centre, float radius, const Paint& paint) {
    FillShape({centre.x - radius, centre.y - radius, 2.f * radius, 2.f * radius}, paint,
              [centre, radius](Vec2 p) { return (p - centre).Length() - radius; });
}

void Painter::StrokeCircle(Vec2 centre, float radius, float width, const Paint& paint) {
    // The ring straddles its circle, so half its width lies beyond radius and the bounds must
    // include it.
    const float outer = radius + width * 0.5f;
    FillShape({centre.x - outer, centre.y - outer, 2.f * outer, 2.f * outer}, paint,
              [centre, radius, width](Vec2 p) { return std::abs((p - centre).Length() - radius) - width * 0.5f; });
}

void Painter::FillEllipse(Vec2 centre, Vec2 radii, const Paint& paint) {
    if (radii.x <= 0.f || radii.y <= 0.f) return;
    FillShape({centre.x - radii.x, centre.y - radii.y, 2.f * radii.x, 2.f * radii.y}, paint, [centre, radii](Vec2 p) {
        // Distance in the unit circle's space, scaled back by the local radius:
        // close enough for a one-pixel edge ramp.
        const Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
        const float k = q.Length();
        // The centre has no direction to divide by; the nearest edge is the smaller radius away.
        if (k <= 0.f) return -std::min(radii.x, radii.y);
        // How fast k grows per pixel at p; dividing k - 1 by its length turns it into pixels. With
        // radii 10 and 5, a point 12 right of the centre has k = 1.2 and a gradient of 0.1, so the
        // distance is 2.
        const Vec2 gradient{q.x / (radii.x * k), q.y / (radii.y * k)};
        return (k - 1.f) / std::max(gradient.Length(), 1e-6f);
    });
}

void Painter::FillConvexPolygon(std::span<const Vec2> points, const Paint& paint) {
    if (points.size() < 3) return;
    float area = 0.f;
    Vec2 lo = points[0], hi = points[0];
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % points.size()];
        // Sums to twice the signed area. Just its sign is used, to point the edge normals outwards
        // for either winding.
        area += a.x * b.y - b.x * a.y;
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y)};
        hi = {std::max(hi.x, a.x), std::max(hi.y, a.y)};
    }
    const float side = area >= 0.f ? 1.f : -1.f;
    FillShape({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, paint, [points, side](Vec2 p) {
        float d = -1e9f;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vec2 a = points[i], b = points[(i + 1) % points.size()];
            const Vec2 edge = b - a;
            const float length = edge.Length();
            // A repeated point makes an edge with no direction, and its normal would divide by
            // zero.
            if (length <= 0.f) continue;
            // Outward normal for this winding; the largest edge distance is the
            // signed distance inside a convex shape and close to it outside.
            const Vec2 normal{side * edge.y / length, -side * edge.x / length};
            d = std::max(d, Dot(p - a, normal));
        }
        return d;
    });
}

void Painter::DrawLine(Vec2 a, Vec2 b, float width, const Paint& paint) {
    const float half = width * 0.5f;
    const Rect bounds{std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::abs(b.x - a.x) + width,
                      std::abs(b.y - a.y) + width};
    FillShape(bounds, paint, [a, b, half](Vec2 p) { return SegmentDistance(p, a, b) - half; });
}

void Painter::MultiplyAlpha(float factor) {
    for (int y = 0; y < texture_.Height(); ++y)
        for (int x = 0; x < texture_.Width(); ++x) {
            const Color c = texture_.GetPixel(x, y);
            texture_.SetPixel(x, y, c.WithAlpha(c.a * factor));
        }
    texture_.MarkChanged();
}

}  // namespace eng

/*
 * Supplies small float value types for vectors, colours and rectangles, plus the factor that turns
 * degrees into radians. Operations return new values, apart from Vec2's += and -=, which change
 * the left operand. Inputs are neither clamped nor checked, so dividing by zero or blending beyond
 * the ends passes straight through.
 */
#pragma once
#include <cmath>

namespace eng {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
    [[nodiscard]] static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is not limited to 0..1: from (0, 0) to (10, 0), 0.5 gives (5, 0) and 1.5 overshoots to
    // (15, 0).
    [[nodiscard]] static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Color {
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;

    constexpr bool operator==(const Color&) const = default;
    [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Rgb255(255, 51, 0) gives about {1, 0.2, 0, 1}; the float divisor keeps fractions that
    // integer division would drop.
    [[nodiscard]] static constexpr Color Rgb255(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    [[nodiscard]] static constexpr Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // Only declared here, since Color is still incomplete inside its own body; the definitions
    // follow the struct.
    static const Color White;
    static const Color Black;
    static const Color Clear;
};

inline constexpr Color Color::White{1.f, 1.f, 1.f, 1.f};
inline constexpr Color Color::Black{0.f, 0.f, 0.f, 1.f};
inline constexpr Color Color::Clear{0.f, 0.f, 0.f, 0.f};

// An axis-aligned rectangle: x, y is the bottom-left corner (y grows upwards).
struct Rect {
    float x = 0.f;
    float y = 0.f;
    float w = 0.f;
    float h = 0.f;

    // All four edges count as inside, so a point on the border of two touching rectangles lies in
    // both.
    [[nodiscard]] constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    [[nodiscard]] constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    [[nodiscard]] constexpr Vec2 Min() const { return {x, y}; }
    [[nodiscard]] constexpr Vec2 Max() const { return {x + w, y + h}; }
};

inline constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

}  // namespace eng

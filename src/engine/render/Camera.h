#pragma once
#include "engine/core/Math.h"

namespace eng {

// The orthographic main camera: 10 world units across the 1080 x 1920 logical
// screen, 17.78 high, centred on `position`. Screen points are logical pixels
// with the origin at the bottom left; viewport points run from 0 to 1.
class Camera {
public:
    static constexpr float kScreenWidth = 1080.f;
    static constexpr float kScreenHeight = 1920.f;

    Vec2 position;                       // world point at the screen's centre
    float orthographicSize = 8.8888889f;  // half the visible height in world units
    Color backgroundColor{0.07f, 0.08f, 0.12f, 1.f};

    [[nodiscard]] float Aspect() const { return kScreenWidth / kScreenHeight; }
    [[nodiscard]] float WorldHeight() const { return orthographicSize * 2.f; }
    [[nodiscard]] float WorldWidth() const { return WorldHeight() * Aspect(); }
    [[nodiscard]] float PixelsPerUnit() const { return kScreenHeight / WorldHeight(); }

    [[nodiscard]] Vec2 WorldToViewportPoint(Vec2 world) const {
        return {(world.x - position.x) / WorldWidth() + 0.5f, (world.y - position.y) / WorldHeight() + 0.5f};
    }
    [[nodiscard]] Vec2 ViewportToWorldPoint(Vec2 viewport) const {
        return {position.x + (viewport.x - 0.5f) * WorldWidth(), position.y + (viewport.y - 0.5f) * WorldHeight()};
    }
    [[nodiscard]] Vec2 WorldToScreenPoint(Vec2 world) const {
        const Vec2 v = WorldToViewportPoint(world);
        return {v.x * kScreenWidth, v.y * kScreenHeight};
    }
    [[nodiscard]] Vec2 ScreenToWorldPoint(Vec2 screen) const {
        return ViewportToWorldPoint({screen.x / kScreenWidth, screen.y / kScreenHeight});
    }
    [[nodiscard]] Vec2 ScreenToViewportPoint(Vec2 screen) const {
        return {screen.x / kScreenWidth, screen.y / kScreenHeight};
    }
    [[nodiscard]] Vec2 ViewportToScreenPoint(Vec2 viewport) const {
        return {viewport.x * kScreenWidth, viewport.y * kScreenHeight};
    }
};

}  // namespace eng

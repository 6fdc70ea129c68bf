#pragma once
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

// A rectangle of texture pixels, x, y its top-left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// Border widths in texture pixels for nine-slice drawing.
struct SliceBorder {
    float left = 0.f;
    float bottom = 0.f;
    float right = 0.f;
    float top = 0.f;
    [[nodiscard]] constexpr bool IsZero() const { return left == 0.f && bottom == 0.f && right == 0.f && top == 0.f; }
};

// A picture to draw: a part of a texture, how many of its pixels make one
// world unit, and the pivot (0..1 across the picture, 0, 0 the bottom left)
// that sits on the object's position. A sprite without a texture is empty.
struct Sprite {
    TextureId texture = 0;
    PixelRect rect;
    float pixelsPerUnit = 100.f;
    Vec2 pivot{0.5f, 0.5f};
    SliceBorder border;

    // The whole texture.
    [[nodiscard]] static Sprite FromTexture(TextureId texture, float pixelsPerUnit = 100.f, Vec2 pivot = {0.5f, 0.5f});

    [[nodiscard]] bool IsEmpty() const { return texture == 0 || rect.w <= 0 || rect.h <= 0; }
    // Size in world units.
    [[nodiscard]] Vec2 WorldSize() const {
        return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit};
    }
};

}  // namespace eng

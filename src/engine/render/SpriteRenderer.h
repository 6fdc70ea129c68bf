#pragma once
#include <cstdint>

#include "engine/render/ColorTarget.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace eng {

// Draws a sprite in the world through the camera, placed, turned and scaled by
// its node's world transform. World sprites are drawn in the order of
// (sortingLayer, sortingOrder, creation), lowest first, and all of them below
// every interface canvas.
class SpriteRenderer final : public Behaviour<SpriteRenderer>, public ColorTarget {
public:
    SpriteRenderer();
    SpriteRenderer(const SpriteRenderer& other);

    Sprite sprite;
    Color color = Color::White;
    int sortingLayer = 0;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    // World size to draw at instead of the sprite's own (0, 0: its own).
    Vec2 size;

    [[nodiscard]] Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

    // The drawn size in world units before the node's scale.
    [[nodiscard]] Vec2 DrawnSize() const;
    // Ties of layer and order are drawn in this order (clones count as new).
    [[nodiscard]] std::uint64_t CreationSerial() const { return serial_; }

private:
    std::uint64_t serial_;
};

}  // namespace eng

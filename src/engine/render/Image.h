#pragma once
#include "engine/render/ColorTarget.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace eng {

struct UiFrame;

enum class ImageType {
    Simple,  // the sprite stretched over the rectangle
    Sliced,  // nine slices: the sprite's border keeps its size, the middle stretches
};

// An interface picture filling its node's rectangle: a sprite, or a solid
// colour when the sprite is empty (optionally with rounded corners).
// Interface images are raycast targets by default: one above a button takes
// the taps meant for it.
class Image final : public Behaviour<Image>, public ColorTarget {
public:
    Sprite sprite;
    Color color = Color::White;
    ImageType type = ImageType::Simple;
    // Solid images only: corner radius in logical pixels (anti-aliased).
    float cornerRadius = 0.f;
    // Sliced images: logical pixels per texture pixel of the border.
    float sliceScale = 1.f;
    // Simple sprites: fit inside the rectangle keeping the sprite's shape.
    bool preserveAspect = false;
    bool raycastTarget = true;
    // Taps on sprite pixels less opaque than this pass through (0: never); on
    // a solid face, taps outside its rounded corners.
    float alphaHitThreshold = 0.f;

    [[nodiscard]] Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

    // A colour multiplied into `color` when drawn; buttons tint their image
    // with it, so tweens of `color` and a press tint never fight.
    void SetTint(Color tint) { tint_ = tint; }
    [[nodiscard]] Color Tint() const { return tint_; }

    // The rectangle the picture covers inside the node's rectangle.
    [[nodiscard]] Rect DrawnRect(const Rect& nodeRect) const;
    // Whether a point in the node's own space takes a tap: inside the drawn
    // rectangle and, with a threshold, on a pixel opaque enough.
    [[nodiscard]] bool Hits(const UiFrame& frame, Vec2 local) const;

private:
    [[nodiscard]] bool InsideRoundedFace(const Rect& drawn, Vec2 local) const;

    Color tint_ = Color::White;
};

}  // namespace eng

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// Places an interface node inside its parent's rectangle. The anchors mark a
// box within the parent's rectangle (0..1 of its width and height from the
// bottom left); anchorMin == anchorMax is a single anchor point. The node's
// rectangle is as large as the anchor box plus sizeDelta. The node's
// localPosition is its anchored position: how far, in logical pixels, the
// node's pivot lies from the reference point, which is the point of the
// anchor box at the pivot's fraction (the anchor point itself when the
// anchors meet). The pivot (0..1 across the node's own rectangle) is also the
// centre of the node's rotation and scale. A node of a canvas without a
// RectTransform fills its parent's rectangle.
class RectTransform final : public Behaviour<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.f, 100.f};

    [[nodiscard]] Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchors at the parent's corners with no size difference: fills the parent.
    void Stretch() {
        anchorMin = {0.f, 0.f};
        anchorMax = {1.f, 1.f};
        sizeDelta = {0.f, 0.f};
    }
};

}  // namespace eng

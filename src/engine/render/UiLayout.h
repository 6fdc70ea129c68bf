#pragma once
#include "engine/core/Math.h"
#include "engine/render/Transform2D.h"

namespace eng {

class Node;

// Where an interface node lies: its rectangle in its own space (the pivot at
// the origin, y up) and the map from that space to the screen (logical
// pixels, origin at the bottom left, y up).
struct UiFrame {
    Transform2D toScreen;
    Rect rect;

    [[nodiscard]] Vec2 ScreenCentre() const { return toScreen.Apply(rect.Center()); }
    // False when the frame is squashed flat (scale 0), which nothing can hit.
    [[nodiscard]] bool ContainsScreenPoint(Vec2 screen, Vec2* local = nullptr) const;
};

// The layout rules of RectTransform as operations.
class UiLayout {
public:
    // The frame of a canvas: the whole logical screen.
    [[nodiscard]] static UiFrame CanvasFrame();
    // The frame of `child` inside its parent's frame.
    [[nodiscard]] static UiFrame ChildFrame(const UiFrame& parent, const Node& child);
    // The frame of any node under a canvas; false when no ancestor (or the
    // node itself) holds a Canvas.
    [[nodiscard]] static bool FrameOf(const Node& node, UiFrame& out);
    // The screen bounds of a node's rectangle (bottom-left origin), with its
    // rotation and scale; false when it is not under a canvas.
    [[nodiscard]] static bool ScreenRect(const Node& node, Rect& out);
    [[nodiscard]] static bool ScreenCentre(const Node& node, Vec2& out);
};

}  // namespace eng

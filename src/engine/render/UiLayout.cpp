/*
 * Places interface nodes on the screen by climbing to the nearest canvas and composing one frame
 * per level on the way back down. FrameOf does that recursion with ChildFrame as its step, and the
 * two screen queries turn its result into bounds or a centre. No frame is kept, so each query
 * climbs the ancestors again.
 */
#include "engine/render/UiLayout.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/core/Node.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"

namespace eng {

bool UiFrame::ContainsScreenPoint(Vec2 screen, Vec2* local) const {
    Transform2D inverse;
    // A map with no inverse counts as a miss and leaves local unwritten; otherwise local is
    // written even when the point misses the rectangle.
    if (!toScreen.Invert(inverse)) return false;
    const Vec2 p = inverse.Apply(screen);
    if (local) *local = p;
    return rect.Contains(p);
}

UiFrame UiLayout::CanvasFrame() { return {Transform2D{}, Rect{0.f, 0.f, Camera::kScreenWidth, Camera::kScreenHeight}}; }

UiFrame UiLayout::ChildFrame(const UiFrame& parent, const Node& child) {
    Vec2 anchorMin{0.f, 0.f}, anchorMax{1.f, 1.f}, pivot{0.5f, 0.5f}, sizeDelta{0.f, 0.f};
    if (const auto* rt = child.GetComponent<RectTransform>()) {
        anchorMin = rt->anchorMin;
        anchorMax = rt->anchorMax;
        pivot = rt->pivot;
        sizeDelta = rt->sizeDelta;
    }
    const Rect& p = parent.rect;
    const Vec2 low{p.x + p.w * anchorMin.x, p.y + p.h * anchorMin.y};
    const Vec2 high{p.x + p.w * anchorMax.x, p.y + p.h * anchorMax.y};
    const Vec2 box = high - low;
    // sizeDelta adds to the anchor box: a parent 100 wide with anchors 0 and 1 and a delta of -20
    // gives 80, while equal anchors make the delta the whole size.
    const Vec2 size = box + sizeDelta;
    const Vec2 reference{low.x + box.x * pivot.x, low.y + box.y * pivot.y};
    const Vec2 pivotAt = reference + child.localPosition;
    UiFrame frame;
    frame.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    frame.toScreen = parent.toScreen * Transform2D::Trs(pivotAt, child.localRotation, child.localScale);
    return frame;
}

bool UiLayout::FrameOf(const Node& node, UiFrame& out) {
    // The nearest canvas ends the climb, so its own transform and everything above it play no
    // part.
    if (node.GetComponent<Canvas>()) {
        out = CanvasFrame();
        return true;
    }
    if (!node.Parent()) return false;
    UiFrame parent;
    if (!FrameOf(*node.Parent(), parent)) return false;
    out = ChildFrame(parent, node);
    return true;
}

bool UiLayout::ScreenRect(const Node& node, Rect& out) {
    UiFrame frame;
    if (!FrameOf(node, frame)) return false;
    const Rect& r = frame.rect;
    // Under rotation a different corner can be the extreme one, so all four are mapped.
    const Vec2 corners[4] = {frame.toScreen.Apply({r.x, r.y}), frame.toScreen.Apply({r.x + r.w, r.y}),
                             frame.toScreen.Apply({r.x + r.w, r.y + r.h}), frame.toScreen.Apply({r.x, r.y + r.h})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

bool UiLayout::ScreenCentre(const Node& node, Vec2& out) {
    UiFrame frame;
    if (!FrameOf(node, frame)) return false;
    out = frame.ScreenCentre();
    return true;
}

}  // namespace eng

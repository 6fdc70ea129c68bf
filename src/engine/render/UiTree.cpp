/*
 * Lists the canvases to show and walks each one's nodes depth first, building a child's frame from
 * the one its parent was visited with, so no node climbs back to its canvas.
 */
#include "engine/render/UiTree.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/UiSystem.h"
#include "engine/render/Canvas.h"

namespace eng {
namespace {
void WalkChildren(Node& node, const UiFrame& frame, UiTree::Visitor& visitor) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Node& child = *node.Child(i);
        // Skipping a child skips its whole subtree, even active nodes in it.
        if (!child.ActiveSelf() || child.IsDestroyed() || child.GetComponent<Canvas>()) continue;
        const UiFrame childFrame = UiLayout::ChildFrame(frame, child);
        visitor.Visit(child, childFrame);
        WalkChildren(child, childFrame, visitor);
    }
}
}  // namespace

void UiTree::SortedCanvases(Engine& engine, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : engine.ui().ListedCanvases(engine))
        if (canvas->IsActiveAndEnabled()) out.push_back(canvas);
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // std::sort is not stable, so creation order settles equal sorting orders and keeps them
        // from changing places between calls.
        return a->CreationSerial() < b->CreationSerial();
    });
}

void UiTree::Walk(Canvas& canvas, Visitor& visitor) {
    const UiFrame frame = UiLayout::CanvasFrame();
    visitor.Visit(canvas.node(), frame);
    WalkChildren(canvas.node(), frame, visitor);
}

}  // namespace eng

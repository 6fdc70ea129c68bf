#pragma once
#include <vector>

#include "engine/render/UiLayout.h"

namespace eng {

class Canvas;
class Engine;
class Node;

// The walk over interface nodes that drawing and tap routing share, so a tap
// always reaches what the player sees on top.
class UiTree {
public:
    class Visitor {
    public:
        virtual ~Visitor() = default;
        virtual void Visit(Node& node, const UiFrame& frame) = 0;
    };

    // The active, enabled canvases in drawing order (bottom first).
    static void SortedCanvases(Engine& engine, std::vector<Canvas*>& out);
    // Visits the canvas's node and its active descendants in drawing order:
    // a parent before its children, siblings in order. Subtrees holding a
    // canvas of their own are left to that canvas.
    static void Walk(Canvas& canvas, Visitor& visitor);
};

}  // namespace eng

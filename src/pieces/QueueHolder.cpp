/*
 * Converts the viewport's top left corner to world space and places the node at an offset from it.
 */
#include "pieces/QueueHolder.h"

#include "engine/Camera.h"
#include "engine/Engine.h"

void QueueHolder::AlignOnScreen() {
    const eng::Vec2 corner = node().engine().camera().ViewportToWorldPoint({0.f, 1.f});
    node().SetWorldPosition(corner + topLeftScreenOffset);
}

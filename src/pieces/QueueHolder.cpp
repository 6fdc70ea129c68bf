/*
 * Each call converts viewport corner (0, 1) through the camera as it stands then.
 */
#include "pieces/QueueHolder.h"

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"

void QueueHolder::AlignOnScreen() {
    const eng::Vec2 corner = node().engine().camera().ViewportToWorldPoint({0.f, 1.f});
    node().SetWorldPosition(corner + topLeftScreenOffset);
}

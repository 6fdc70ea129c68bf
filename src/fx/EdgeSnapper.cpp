#include "fx/EdgeSnapper.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace {

// A range typed with its ends swapped still means the span between them.
float Limit(float value, eng::Vec2 range) {
    if (range.x == range.y) return value;
    return std::clamp(value, std::min(range.x, range.y), std::max(range.x, range.y));
}

}  // namespace

void EdgeSnapper::Update() {
    eng::Vec2 anchor = node().engine().camera().ViewportToWorldPoint(screenCorner);
    anchor = {Limit(anchor.x, xLimits), Limit(anchor.y, yLimits)};
    node().SetWorldPosition(anchor + padding);
}

/*
 * Both accessors go straight to the node's localPosition, so no copy needs syncing.
 */
#include "engine/render/RectTransform.h"

#include "engine/core/Node.h"

namespace eng {

Vec2 RectTransform::AnchoredPosition() const { return node().localPosition; }

void RectTransform::SetAnchoredPosition(Vec2 position) { node().localPosition = position; }

}  // namespace eng

/*
 * Hands the component's threshold to the image on the same node, once, at start.
 */
#include "fx/AlphaButton.h"

#include "engine/core/Node.h"
#include "engine/render/Image.h"

void AlphaButton::Start() {
    if (auto* image = node().GetComponent<eng::Image>()) image->alphaHitThreshold = AlphaThreshold;
}

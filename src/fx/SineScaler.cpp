/*
 * Computes each scale afresh from the one Start stored, so nothing builds up over time; by default
 * a y of 1 swings between 0.99 and 1.01.
 */
#include "fx/SineScaler.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

void SineScaler::Start() { initialScale = node().localScale; }

void SineScaler::Update() {
    const auto wave = static_cast<float>(std::sin(node().engine().clock().time * static_cast<double>(speed)));
    node().localScale = {initialScale.x + scaleRange.x * wave, initialScale.y + scaleRange.y * wave};
}

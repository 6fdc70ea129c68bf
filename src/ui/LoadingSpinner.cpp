/*
 * Adds speed times unscaled frame time to the angle, which fmod keeps within one turn.
 */
#include "ui/LoadingSpinner.h"

#include <cmath>

#include "engine/core/Engine.h"

void LoadingSpinner::Update() {
    eng::Node& self = node();
    self.localRotation =
        std::fmod(self.localRotation + degreesPerSecond * self.engine().clock().unscaledDeltaTime, 360.f);
}

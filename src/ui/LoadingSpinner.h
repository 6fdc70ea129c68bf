#pragma once
#include "engine/core/Component.h"

// Turns its object steadily on real time while it is active.
class LoadingSpinner : public eng::Behaviour<LoadingSpinner> {
public:
    float degreesPerSecond = -270.f;

protected:
    void Update() override;
};

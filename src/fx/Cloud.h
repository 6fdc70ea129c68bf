#pragma once
#include "engine/core/Component.h"

// One cloud of a CloudsController: how fast it drifts and how far beyond the
// right edge it waits before it comes back in.
class Cloud : public eng::Behaviour<Cloud> {
public:
    float speed = 0.f;  // units per second along the cloud's local x
    float gap = 0.f;    // extra distance beyond the right edge at re-entry
};

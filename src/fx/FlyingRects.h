#pragma once
#include "engine/Component.h"

// The background stream of small rectangles. For now only the speed factor
// that the speed changer sets (1 + 0.1 x speed level); the stream itself
// comes later.
class FlyingRects : public eng::Behaviour<FlyingRects> {
public:
    float speedMultiplier = 1.f;
};

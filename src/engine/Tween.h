#pragma once
#include "engine/Clock.h"
#include "engine/Handle.h"

namespace eng {

// Runs every tween of the engine. (Being filled in: the builder API lives here.)
class TweenSystem {
public:
    void Update(const Clock& clock);
    void KillTarget(NodeId target);
    void KillAll();
};

}  // namespace eng

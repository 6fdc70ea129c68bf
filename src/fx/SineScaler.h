#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Makes its object breathe: every frame the local scale is the scale of the
// first frame plus scaleRange x sin(game time x speed) on each axis. Game
// time, so the breathing holds while the game is paused.
class SineScaler : public eng::Behaviour<SineScaler> {
public:
    eng::Vec2 scaleRange{0.f, 0.01f};  // amplitude per axis
    float speed = 12.f;                // radians per second
    eng::Vec2 initialScale;

protected:
    void Start() override;
    void Update() override;
};

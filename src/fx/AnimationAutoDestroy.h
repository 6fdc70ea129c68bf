#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Removes a one-shot effect's object once its animation has played: on the
// first frame it reads the length of the clip its animator plays and destroys
// the object that much later, plus `delay`, in game time. Without an animator
// or a playing clip the object goes after `delay` alone.
class AnimationAutoDestroy : public eng::Behaviour<AnimationAutoDestroy> {
public:
    float delay = 0.f;  // extra seconds after the animation

protected:
    void Start() override;

private:
    eng::Routine DestroyAfter(float seconds);
};

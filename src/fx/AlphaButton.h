#pragma once
#include "engine/core/Component.h"

// Lets taps on the nearly transparent pixels of its object's image pass
// through, so a button shaped by its picture takes taps only on the picture.
class AlphaButton : public eng::Behaviour<AlphaButton> {
public:
    float AlphaThreshold = 0.1f;

protected:
    void Start() override;
};

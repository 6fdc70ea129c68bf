#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Anchor of the next-piece preview; the queued pieces are its children. On
// its first frame it moves to the screen's top left corner plus an offset.
class QueueHolder : public eng::Behaviour<QueueHolder> {
public:
    eng::Vec2 topLeftScreenOffset;  // world units

    void AlignOnScreen();

protected:
    void Start() override { AlignOnScreen(); }
};

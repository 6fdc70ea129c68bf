#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Pins its object to a point of the main camera's view, so that it stays in
// that corner on every screen shape. Runs every frame.
class EdgeSnapper : public eng::Behaviour<EdgeSnapper> {
public:
    // The anchor in the view's 0..1 coordinates; (0, 1) is the top-left corner.
    eng::Vec2 screenCorner{0.f, 1.f};
    // Closed ranges [x, y] for the anchor's world x and y; a range whose two
    // ends are equal is not in force.
    eng::Vec2 xLimits;
    eng::Vec2 yLimits;
    // World offset added to the anchor.
    eng::Vec2 padding;

protected:
    void Update() override;
};

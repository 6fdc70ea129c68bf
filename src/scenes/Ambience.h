#pragma once
#include <string>

#include "engine/core/Math.h"

namespace eng {
class Engine;
class Image;
class Node;
}  // namespace eng
class CloudsController;
class FlyingRects;

namespace scenes {

// The ambient effects as a scene places them. Clouds and rectangles are world
// sprites; they draw below every interface canvas. With the device's less
// motion on they are made and run as ever but draw nothing, and nothing
// breathes: the effects draw from the game's shared random numbers, so
// keeping them running keeps every round the same with less motion on or off.
struct Ambience {
    // Above a backdrop (order -100), below the play field (order 0).
    static constexpr int CLOUDS_ORDER = -60;
    static constexpr int FLYING_RECTS_ORDER = -50;

    // Soft clouds drifting leftwards between world heights `bottom` and `top`:
    // two in view at the start, the rest waiting beyond the right edge.
    static CloudsController* AddClouds(eng::Engine& engine, eng::Node* parent = nullptr, float bottom = -7.f,
                                       float top = 7.5f);
    // Clouds that go on drifting unseen (less motion switched on).
    static void HideClouds(CloudsController& controller);
    // The stream of twinkling rectangles, flowing rightwards from `start` (a
    // world point at its lowest lane) across the view's width.
    static FlyingRects* AddFlyingRects(eng::Engine& engine, eng::Node* parent, eng::Vec2 start);
    // An opaque frosted card that hides whatever lies behind it.
    static eng::Image* FrostedCard(eng::Node* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 position,
                                   eng::Vec2 size);
    // Makes the object breathe gently (its scale swings by `amount` on both axes).
    static void Breathe(eng::Node& node, float amount = 0.015f, float speed = 3.f);
};

}  // namespace scenes

#pragma once
#include "engine/render/Sprite.h"

namespace scenes {

// The art of the ambient effects, drawn by our own code once per program run
// into the shared art (eng::SharedArt) and shared by every scene that shows it.
struct AmbientArt {
    static constexpr int CLOUD_SHAPES = 3;
    // A soft cloud of layered puffs in the night palette: a violet shade
    // below, a pale lavender body, a near-white crest. Shapes 0 to
    // CLOUD_SHAPES - 1; its pixels per unit make it about 3.6 units wide.
    [[nodiscard]] static const eng::Sprite& Cloud(int shape);
    // The small glassy square of the flying rectangles, about half a unit.
    [[nodiscard]] static const eng::Sprite& FlyingRect();
    // An opaque frosted-glass card: a cool gradient with soft light behind
    // it, a fine grain, a bright rim; drawn at half the size it is shown at.
    [[nodiscard]] static const eng::Sprite& FrostedCard();
};

}  // namespace scenes

#pragma once

namespace eng {
class Image;
class Label;
class Node;
}  // namespace eng

namespace Pelwick {

// Opacity without touching colour: each keeps the target's red, green and
// blue and replaces its opacity by `alpha` (0 to 1). A missing target (a
// null pointer, an object without a sprite renderer) is left alone.
class SpriteUtils {
public:
    // The sprite renderer of the object.
    static void SetObjectAlpha(eng::Node* withSprite, float alpha);
    static void SetObjectAlpha(eng::Label* label, float alpha);
    static void SetObjectAlpha(eng::Image* image, float alpha);
};

}  // namespace Pelwick

#pragma once
#include "engine/core/Math.h"

namespace eng {
class Camera;
class Label;
}  // namespace eng

namespace ServicePW {

// Measures what the camera sees and how wide a text is.
class DisplayUtils {
public:
    // The world rectangle the camera shows: x, y of its bottom-left corner,
    // its width and height.
    [[nodiscard]] static eng::Rect getViewportBounds(const eng::Camera& camera);
    // The sum of the advances of the label's characters at its font size, in
    // logical pixels; each advance counts as a whole pixel, as the glyph
    // metrics of a font give it. Tags of rich text count as the characters
    // they are typed with.
    [[nodiscard]] static int CalculateUITextWidth(const eng::Label& uiText);
};

}  // namespace ServicePW

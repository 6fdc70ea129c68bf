#pragma once
#include "engine/core/Math.h"

namespace eng {

// Something with a colour and opacity that tweens and helpers can drive:
// sprite renderers, interface images and text labels.
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    [[nodiscard]] virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
    [[nodiscard]] float GetAlpha() const { return GetColor().a; }
    void SetAlpha(float alpha) { SetColor(GetColor().WithAlpha(alpha)); }
};

}  // namespace eng

/*
 * Builds the view's rectangle from two opposite corners, and a text's width from its characters
 * one by one.
 */
#include "fx/DisplayUtils.h"

#include <cmath>
#include <string_view>

#include "engine/render/Camera.h"
#include "engine/render/FontFace.h"
#include "engine/render/Label.h"
#include "engine/render/Utf8.h"

namespace ServicePW {

eng::Rect DisplayUtils::getViewportBounds(const eng::Camera& camera) {
    const eng::Vec2 bottomLeft = camera.ViewportToWorldPoint({0.f, 0.f});
    const eng::Vec2 topRight = camera.ViewportToWorldPoint({1.f, 1.f});
    return {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
}

int DisplayUtils::CalculateUITextWidth(const eng::Label& uiText) {
    const std::string_view text = uiText.text;
    if (text.empty()) return 0;
    eng::FontFace& font = uiText.Font();
    int width = 0;
    // NextCodePoint moves i past the character it reads, so the loop has no step of its own.
    // Rounding comes before adding: three advances of 5.4 make 15, not 16.
    for (std::size_t i = 0; i < text.size();)
        width += static_cast<int>(std::lround(font.Advance(eng::NextCodePoint(text, i), uiText.fontSize)));
    return width;
}

}  // namespace ServicePW

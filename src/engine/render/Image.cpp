/*
 * Fits a picture into its node's rectangle and decides which taps land on it. Hits tests against
 * DrawnRect's result, so margins left by aspect fitting take no taps, and reads a texture pixel
 * only when the cheaper tests haven't settled the answer.
 */
#include "engine/render/Image.h"

#include <algorithm>

#include "engine/render/UiLayout.h"

namespace eng {

Rect Image::DrawnRect(const Rect& nodeRect) const {
    if (!preserveAspect || type != ImageType::Simple || sprite.IsEmpty() || nodeRect.w <= 0.f || nodeRect.h <= 0.f)
        return nodeRect;
    const float aspect = static_cast<float>(sprite.rect.w) / static_cast<float>(sprite.rect.h);
    float w = nodeRect.w, h = nodeRect.h;
    // A square sprite in a 200 x 100 rectangle: 2 > 1, so w becomes 100, centred with 50 free on
    // either side.
    if (w / h > aspect) w = h * aspect;
    else h = w / aspect;
    const Vec2 c = nodeRect.Center();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

bool Image::InsideRoundedFace(const Rect& r, Vec2 local) const {
    // A solid face is opaque inside its rounded outline and clear outside it.
    const float radius = std::min(cornerRadius, std::min(r.w, r.h) * 0.5f);
    if (radius <= 0.f) return true;
    // Zero between the corner centres, so only points in a corner square can fail the distance
    // test.
    const float dx = std::max({r.x + radius - local.x, 0.f, local.x - (r.x + r.w - radius)});
    const float dy = std::max({r.y + radius - local.y, 0.f, local.y - (r.y + r.h - radius)});
    return dx * dx + dy * dy <= radius * radius;
}

bool Image::Hits(const UiFrame& frame, Vec2 local) const {
    const Rect r = DrawnRect(frame.rect);
    if (!r.Contains(local)) return false;
    if (alphaHitThreshold <= 0.f) return true;
    if (sprite.IsEmpty()) return InsideRoundedFace(r, local);
    if (type != ImageType::Simple) return true;
    const Texture* texture = Texture::Get(sprite.texture);
    // Without a texture to sample the whole rectangle takes the tap; the size checks also keep the
    // divisions below from dividing by zero.
    if (!texture || r.w <= 0.f || r.h <= 0.f) return true;
    // Texture rows run downwards, the interface's y upwards.
    const float fx = (local.x - r.x) / r.w, fy = 1.f - (local.y - r.y) / r.h;
    const float u = (sprite.rect.x + fx * sprite.rect.w) / texture->Width();
    const float v = (sprite.rect.y + fy * sprite.rect.h) / texture->Height();
    return texture->AlphaAt(std::clamp(u, 0.f, 1.f), std::clamp(v, 0.f, 1.f)) >= alphaHitThreshold;
}

}  // namespace eng

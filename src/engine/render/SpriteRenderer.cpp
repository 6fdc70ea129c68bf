/*
 * Numbers renderers as they are constructed and picks the size each is drawn at.
 */
#include "engine/render/SpriteRenderer.h"

namespace eng {
namespace {
std::uint64_t gNextSerial = 1;
}

SpriteRenderer::SpriteRenderer() : serial_(gNextSerial++) {}

// Copies the settings but takes a new serial, so a clone sorts after its original.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Behaviour<SpriteRenderer>(other),
      ColorTarget(other),
      sprite(other.sprite),
      color(other.color),
      sortingLayer(other.sortingLayer),
      sortingOrder(other.sortingOrder),
      flipX(other.flipX),
      flipY(other.flipY),
      size(other.size),
      serial_(gNextSerial++) {}

Vec2 SpriteRenderer::DrawnSize() const {
    // One non-zero component is enough to override both.
    if (size.x != 0.f || size.y != 0.f) return size;
    return sprite.IsEmpty() ? Vec2{} : sprite.WorldSize();
}

}  // namespace eng

/*
 * Builds a sprite over a whole texture; an id that finds no texture leaves rect zero-sized, so
 * IsEmpty is true.
 */
#include "engine/render/Sprite.h"

namespace eng {

Sprite Sprite::FromTexture(TextureId texture, float pixelsPerUnit, Vec2 pivot) {
    Sprite sprite;
    sprite.texture = texture;
    sprite.pixelsPerUnit = pixelsPerUnit;
    sprite.pivot = pivot;
    if (const Texture* t = Texture::Get(texture)) sprite.rect = {0, 0, t->Width(), t->Height()};
    return sprite;
}

}  // namespace eng

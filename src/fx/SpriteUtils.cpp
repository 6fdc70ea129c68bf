/*
 * Passes an opacity on to a sprite, label or image; only the node version has to look its target
 * up first. The value goes on unchanged, so callers keep it in range.
 */
#include "fx/SpriteUtils.h"

#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteRenderer.h"

namespace Pelwick {

void SpriteUtils::SetObjectAlpha(eng::Node* withSprite, float alpha) {
    if (!withSprite) return;
    if (auto* sprite = withSprite->GetComponent<eng::SpriteRenderer>()) sprite->SetAlpha(alpha);
}

void SpriteUtils::SetObjectAlpha(eng::Label* label, float alpha) {
    if (label) label->SetAlpha(alpha);
}

void SpriteUtils::SetObjectAlpha(eng::Image* image, float alpha) {
    if (image) image->SetAlpha(alpha);
}

}  // namespace Pelwick

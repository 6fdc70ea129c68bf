/*
 * Cuts a block's picture into regions, one for each crack piece, and animates the pieces with
 * delayed tweens. Play gives each live piece its part of the sprite and starts its fall, spin,
 * gloss and shrink together; a separate timer tween then removes the effect object. Callbacks hold
 * node ids and look them up again, since a node may be gone by the time its tween ends.
 */
#include "pieces/BlockDestroyEffect.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/anim/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/CrackBlock.h"

eng::Sprite BlockDestroyEffect::Part(const eng::Sprite& sprite, const eng::Rect& region) {
    eng::Sprite part = sprite;
    // Edges are rounded, not widths, so parts that share an edge meet without gap or overlap: 10
    // pixels cut at 0.25 give 0 to 3 and 3 to 10. For a 128-pixel square, the region (0, 0, 0.5,
    // 0.5) gives rows 64 to 128, the lower left quarter.
    const auto w = static_cast<float>(sprite.rect.w), h = static_cast<float>(sprite.rect.h);
    // Pixel rows run downwards, the region's y upwards.
    const int left = sprite.rect.x + static_cast<int>(std::lround(region.x * w));
    const int right = sprite.rect.x + static_cast<int>(std::lround((region.x + region.w) * w));
    const int top = sprite.rect.y + static_cast<int>(std::lround((1.f - region.y - region.h) * h));
    const int bottom = sprite.rect.y + static_cast<int>(std::lround((1.f - region.y) * h));
    part.rect = {left, top, right - left, bottom - top};
    part.pivot = {0.5f, 0.5f};
    part.border = {};
    return part;
}

float BlockDestroyEffect::Lifetime() const {
    const auto n = static_cast<float>(blocks.size());
    return PIECE_STAGGER + (n - 1.f) * PIECE_STAGGER + PIECE_SECONDS;
}

void BlockDestroyEffect::Play(const eng::Sprite& sprite) {
    eng::Engine& engine = node().engine();
    for (std::size_t a = 0; a < blocks.size(); ++a) {
        CrackBlock* piece = blocks[a].Get();
        // A missing piece is skipped but keeps its slot, as the delay depends on the index.
        if (!piece) continue;
        eng::Node& n = piece->node();
        if (eng::SpriteRenderer* renderer = piece->spriteRenderer.Get()) renderer->sprite = Part(sprite, piece->region);
        const float delay = eng::Random::Range(0.f, MAX_EXTRA_DELAY) + static_cast<float>(a) * PIECE_STAGGER;
        eng::Tween::LocalMoveY(&n, n.localPosition.y - FALL_DISTANCE, PIECE_SECONDS)
            .SetEase(eng::Ease::InSine)
            .SetDelay(delay);
        eng::Tween::RotateZ(&n, eng::Random::Range(-180.f, 180.f), PIECE_SECONDS).SetDelay(delay);
        if (eng::Node* gloss = piece->gloss.Get()) {
            gloss->SetActive(true);
            if (auto* shine = gloss->GetComponent<eng::SpriteRenderer>()) {
                // The gloss is active during the delay too, so it must start invisible.
                shine->SetAlpha(0.f);
                const eng::NodeId glossId = gloss->Id();
                eng::Tween::Value(gloss, 0.f, 1.f, GLOSS_SECONDS, [&engine, glossId](float v) {
                    if (eng::Node* g = engine.Find(glossId))
                        if (auto* r = g->GetComponent<eng::SpriteRenderer>()) r->SetAlpha(v);
                }).SetDelay(delay);
            }
        }
        const eng::NodeId pieceId = n.Id();
        eng::Tween::Scale(&n, {0.f, 0.f}, PIECE_SECONDS).SetDelay(delay).OnComplete([&engine, pieceId] {
            if (eng::Node* done = engine.Find(pieceId)) done->Destroy();
        });
    }
    const eng::NodeId selfId = node().Id();
    // The empty setter makes this tween a plain timer.
    eng::Tween::Value(&node(), 0.f, 1.f, Lifetime(), [](float) {}).OnComplete([&engine, selfId] {
        if (eng::Node* self = engine.Find(selfId)) self->Destroy();
    });
}

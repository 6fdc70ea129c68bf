/*
 * Builds two node templates in code: a block cut into a grid of crack pieces, and a ring that
 * grows and fades. The shatter template links every piece to its renderer and gloss and lists it
 * in the effect component, while the burst template plays through an animator clip. Both take
 * their sorting orders from one base, with the ring one below the pieces and the gloss one above.
 */
#include "pieces/ShatterArt.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/anim/Tween.h"
#include "engine/render/Paint.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "fx/AnimationAutoDestroy.h"
#include "pieces/BlockArt.h"
#include "pieces/BlockDestroyEffect.h"
#include "pieces/CrackBlock.h"

namespace {
// Painted on the first call and kept in a function static, so later templates share one texture.
// The wide faint stroke lies over the narrow bright one at the same radius.
const eng::Sprite& RingSprite() {
    static const eng::Sprite sprite = [] {
        constexpr int size = 128;
        const eng::TextureId id = eng::Texture::Create(size, size);
        eng::Painter p(*eng::Texture::Get(id));
        p.Clear(eng::Color::Clear);
        const eng::Vec2 c{size * 0.5f, size * 0.5f};
        p.StrokeCircle(c, 52.f, 10.f, eng::Paint::Solid(eng::Color{0.85f, 0.92f, 1.f, 0.9f}));
        p.StrokeCircle(c, 52.f, 22.f, eng::Paint::Solid(eng::Color{0.6f, 0.75f, 1.f, 0.25f}));
        return eng::Sprite::FromTexture(id, 100.f);
    }();
    return sprite;
}
}  // namespace

eng::Node* ShatterArt::CreateShatterTemplate(eng::Engine& engine, float blockSize) {
    eng::Node* root = engine.CreateTemplate("BlockShatter");
    auto* effect = root->AddComponent<BlockDestroyEffect>();
    const float part = 1.f / PIECES_PER_SIDE;
    const float side = blockSize * part;
    for (int row = 0; row < PIECES_PER_SIDE; ++row)
        for (int col = 0; col < PIECES_PER_SIDE; ++col) {
            const eng::Rect region{static_cast<float>(col) * part, static_cast<float>(row) * part, part, part};
            eng::Node* piece = root->CreateChild("Crack" + std::to_string(row * PIECES_PER_SIDE + col));
            // Subtracting half moves the origin from the block's corner to its centre. With 2
            // pieces per side, row 0 and col 1 give region (0.5, 0, 0.5, 0.5) and position (0.25,
            // -0.25) times the block size.
            piece->localPosition = {(region.x + part * 0.5f - 0.5f) * blockSize,
                                    (region.y + part * 0.5f - 0.5f) * blockSize};
            auto* crack = piece->AddComponent<CrackBlock>();
            crack->region = region;
            auto* picture = piece->AddComponent<eng::SpriteRenderer>();
            picture->sprite = BlockDestroyEffect::Part(BlockArt::BlockSprites()[0], region);
            picture->size = {side, side};
            picture->sortingOrder = BlockArt::DESTROY_ORDER;
            crack->spriteRenderer = picture;

            eng::Node* gloss = piece->CreateChild("Gloss");
            auto* shine = gloss->AddComponent<eng::SpriteRenderer>();
            shine->sprite = BlockDestroyEffect::Part(BlockArt::GlossSprite(), region);
            shine->size = {side, side};
            shine->sortingOrder = BlockArt::DESTROY_ORDER + 1;
            gloss->SetActive(false);
            crack->gloss = gloss;
            effect->blocks.emplace_back(crack);
        }
    return root;
}

eng::Node* ShatterArt::CreateBurstTemplate(eng::Engine& engine, float size) {
    eng::Node* root = engine.CreateTemplate("BlockBurst");
    auto* ring = root->AddComponent<eng::SpriteRenderer>();
    ring->sprite = RingSprite();
    ring->size = {size, size};
    ring->sortingOrder = BlockArt::DESTROY_ORDER - 1;
    auto* animator = root->AddComponent<eng::Animator>();
    animator->AddClip(
        "Burst",
        [](eng::Animator& a) {
            eng::Node& n = a.node();
            // The start scale is set before the tween is made, so a replayed clip begins small
            // again. A ring of size 2 goes from 1 to 3.6 units wide while its alpha falls from 0.9
            // to 0.
            n.localScale = {0.5f, 0.5f};
            eng::Tween::Scale(&n, {1.8f, 1.8f}, BURST_SECONDS).SetEase(eng::Ease::OutCubic);
            eng::Tween::Alpha(&n, 0.f, BURST_SECONDS).From(0.9f);
        },
        BURST_SECONDS);
    root->AddComponent<AnimationAutoDestroy>();
    return root;
}

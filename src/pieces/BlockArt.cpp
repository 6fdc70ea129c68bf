/*
 * Paints the block pictures into textures the first time they are asked for, then builds the
 * templates that show them. A style's colour and emblem go through DrawBlock into a texture,
 * MakeSprite wraps it, and the accessor keeps the result in a static for the rest of the run. The
 * template functions hang these sprites on nodes; the block template also gets animator clips that
 * fade its gloss, found by child name when a clip plays. Drawing works in texture pixels with y
 * downwards, templates in world units with y upwards.
 */
#include "pieces/BlockArt.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/anim/Tween.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureRegistry.h"
#include "pieces/Block.h"
#include "pieces/Tetromino.h"

namespace {

using eng::Color;
using eng::Paint;
using eng::Painter;
using eng::Rect;
using eng::Vec2;

// With S = 128 the tile runs from 2 to 126 (124 pixels wide) and the face inside the rim from 8 to
// 120 (112 wide).
constexpr float S = static_cast<float>(BlockArt::TEXTURE_SIZE);
constexpr float SEAM = 2.f;     // transparent margin, so neighbouring blocks show a fine joint
constexpr float RADIUS = 15.f;  // corner radius of the tile
constexpr float RIM = 6.f;      // width of the darker frame around the face

// Each shape needs its own case in DrawEmblem; one without a case would draw nothing.
enum class Emblem { Dot, Diamond, Triangle, Plus, Ring, Square, Cross };

// A style's place in STYLES decides its type: entry 0 becomes the picture of type 1, so reordering
// the entries changes what existing type numbers look like.
struct BlockStyle {
    Color base;
    Emblem emblem;
};

// Seven hues that stay distinct under the common colour-vision deficiencies;
// the emblem carries the type for everyone else.
const std::array<BlockStyle, BlockArt::TYPE_COUNT> STYLES{{
    {Color::Rgb255(222, 98, 20), Emblem::Dot},
    {Color::Rgb255(240, 166, 16), Emblem::Diamond},
    {Color::Rgb255(238, 222, 70), Emblem::Triangle},
    {Color::Rgb255(18, 166, 120), Emblem::Plus},
    {Color::Rgb255(92, 184, 236), Emblem::Ring},
    {Color::Rgb255(22, 108, 196), Emblem::Square},
    {Color::Rgb255(206, 118, 172), Emblem::Cross},
}};

// Shade scales the colour channels and keeps alpha; Tint moves towards white by a fraction. A
// channel of 0.5 becomes 0.225 with Shade 0.45 and 0.6 with Tint 0.2.
Color Shade(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }
Color Tint(Color c, float towardsWhite) { return Color::Lerp(c, Color::White, towardsWhite); }
Color White(float alpha) { return Color::White.WithAlpha(alpha); }

// The emblem's outline, centred at c with radius r; `grow` widens it evenly,
// so the same call draws the engraved shadow, the light lip and the inlay.
void DrawEmblem(Painter& p, Emblem emblem, Vec2 c, float r, float grow, const Paint& paint) {
    // `grow` is the distance each edge moves outwards, so every shape converts it to its own
    // measure. A radius or half side takes it once; a stroke width takes it twice, since half of
    // the width lies on either side of the line.
    switch (emblem) {
    case Emblem::Dot: p.FillCircle(c, r * 0.62f + grow, paint); break;
    case Emblem::Ring: p.StrokeCircle(c, r * 0.6f, r * 0.3f + 2.f * grow, paint); break;
    case Emblem::Diamond: {
        // The diamond's sides run at 45 degrees, so its corners must move by grow times the square
        // root of 2 for the sides to move by grow.
        const float d = r * 0.86f + grow * std::numbers::sqrt2_v<float>;
        const std::array<Vec2, 4> pts{Vec2{c.x, c.y - d}, Vec2{c.x + d, c.y}, Vec2{c.x, c.y + d}, Vec2{c.x - d, c.y}};
        p.FillConvexPolygon(pts, paint);
        break;
    }
    case Emblem::Triangle: {
        // An equilateral triangle with corners at distance d from its centre has its sides at d /
        // 2, hence 2 * grow here; 0.866 is half the square root of 3.
        const float d = r * 0.92f + 2.f * grow;
        const float h = d * 0.5f;
        const std::array<Vec2, 3> pts{Vec2{c.x, c.y - d}, Vec2{c.x + d * 0.866f, c.y + h}, Vec2{c.x - d * 0.866f, c.y + h}};
        p.FillConvexPolygon(pts, paint);
        break;
    }
    case Emblem::Plus: {
        const float arm = r * 0.78f;
        const float w = r * 0.38f + 2.f * grow;
        p.DrawLine({c.x - arm, c.y}, {c.x + arm, c.y}, w, paint);
        p.DrawLine({c.x, c.y - arm}, {c.x, c.y + arm}, w, paint);
        break;
    }
    case Emblem::Cross: {
        const float arm = r * 0.6f;
        const float w = r * 0.36f + 2.f * grow;
        p.DrawLine({c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}, w, paint);
        p.DrawLine({c.x - arm, c.y + arm}, {c.x + arm, c.y - arm}, w, paint);
        break;
    }
    case Emblem::Square: {
        const float d = r * 0.58f + grow;
        p.FillRoundedRect({c.x - d, c.y - d, 2.f * d, 2.f * d}, r * 0.12f + grow, paint);
        break;
    }
    }
}

// The glass highlights shared by every block: a soft sheen across the upper
// left, a bright lip along the top edge and a small specular spot.
void DrawGlassHighlights(Painter& p, Rect face, float strength) {
    // The sheen's right edge slants from 78% of the width at the top to 18% at 62% of the height,
    // which makes it read as a reflection. All sizes follow the face, except the lip and the spot,
    // which have fixed pixel heights.
    const std::array<Vec2, 4> sheen{Vec2{face.x, face.y}, Vec2{face.x + face.w * 0.78f, face.y},
                                    Vec2{face.x + face.w * 0.18f, face.y + face.h * 0.62f},
                                    Vec2{face.x, face.y + face.h * 0.62f}};
    p.FillConvexPolygon(sheen, Paint::Linear({face.x, face.y}, {face.x + face.w * 0.4f, face.y + face.h * 0.4f},
                                             White(0.30f * strength), White(0.04f * strength)));
    p.FillRoundedRect({face.x + 5.f, face.y + 3.f, face.w - 10.f, 5.f}, 2.5f,
                      Paint::Linear({face.x, 0.f}, {face.x + face.w, 0.f}, White(0.75f * strength),
                                    White(0.15f * strength)));
    p.FillEllipse({face.x + face.w * 0.2f, face.y + face.h * 0.2f}, {9.f, 6.f},
                  Paint::Radial({face.x + face.w * 0.2f, face.y + face.h * 0.2f}, 9.f, White(0.85f * strength),
                                White(0.f)));
}

// Layers are painted back to front, so the order of the calls matters: the face hides all but the
// rim of the frame, and the glass highlights must follow the emblem to lie over it.
eng::TextureId DrawBlock(const BlockStyle& style) {
    const eng::TextureId id = eng::Texture::Create(BlockArt::TEXTURE_SIZE, BlockArt::TEXTURE_SIZE);
    Painter p(*eng::Texture::Get(id));
    const Color base = style.base;
    const Rect tile{SEAM, SEAM, S - 2.f * SEAM, S - 2.f * SEAM};
    // Frame: darker glass, lit from the top left.
    p.FillRoundedRect(tile, RADIUS, Paint::Linear({0.f, 0.f}, {S, S}, Tint(base, 0.2f), Shade(base, 0.45f)));
    // Face: the body colour, brighter at the top.
    const Rect face{tile.x + RIM, tile.y + RIM, tile.w - 2.f * RIM, tile.h - 2.f * RIM};
    p.FillRoundedRect(face, RADIUS - RIM * 0.6f,
                      Paint::Linear({0.f, face.y}, {0.f, face.y + face.h}, Tint(base, 0.18f), Shade(base, 0.8f)));
    // A faint inner glow near the bottom, as light passing through glass.
    p.FillEllipse({S * 0.5f, face.y + face.h * 0.86f}, {face.w * 0.42f, face.h * 0.16f},
                  Paint::Radial({S * 0.5f, face.y + face.h * 0.86f}, face.w * 0.42f, Tint(base, 0.35f).WithAlpha(0.5f),
                                Tint(base, 0.35f).WithAlpha(0.f)));
    // The emblem, engraved: a dark cut, a light lower lip, then the inlay.
    const Vec2 centre{S * 0.5f, S * 0.5f + 2.f};
    const float r = S * 0.245f;
    // The inlay drawn last covers the middle of both earlier copies and leaves their edges
    // showing. With grow 1.5, the light copy reaches 1.5 + 1.5 = 3 pixels below the inlay, and the
    // dark one 1 + 1.5 = 2.5 pixels above it but just 0.5 below, so the light lip stays visible.
    DrawEmblem(p, style.emblem, {centre.x, centre.y + 1.5f}, r, 1.5f, Paint::Solid(White(0.45f)));
    DrawEmblem(p, style.emblem, {centre.x, centre.y - 1.f}, r, 1.5f, Paint::Solid(Shade(base, 0.3f).WithAlpha(0.9f)));
    DrawEmblem(p, style.emblem, centre, r, 0.f,
               Paint::Linear({0.f, centre.y - r}, {0.f, centre.y + r}, Shade(base, 0.5f), Shade(base, 0.66f)));
    DrawGlassHighlights(p, face, 1.f);
    // A thin light edge around the whole tile keeps it crisp on dark ground.
    p.StrokeRoundedRect(tile, RADIUS, 1.5f, Paint::Linear({0.f, 0.f}, {S, S}, White(0.55f), White(0.08f)));
    return id;
}

// White frosted glass in the tile's shape: alone it is the preview look of a
// queued piece, over a block it is the landing flash.
eng::TextureId DrawGloss() {
    const eng::TextureId id = eng::Texture::Create(BlockArt::TEXTURE_SIZE, BlockArt::TEXTURE_SIZE);
    Painter p(*eng::Texture::Get(id));
    const Rect tile{SEAM, SEAM, S - 2.f * SEAM, S - 2.f * SEAM};
    // The same tile rectangle and radius as in DrawBlock, so the gloss covers a block exactly and
    // leaves the joints clear. Its body is translucent, so the block's colour still shows through
    // at full gloss alpha.
    p.FillRoundedRect(tile, RADIUS, Paint::Linear({0.f, 0.f}, {0.f, S}, White(0.78f), White(0.5f)));
    const Rect face{tile.x + RIM, tile.y + RIM, tile.w - 2.f * RIM, tile.h - 2.f * RIM};
    p.StrokeRoundedRect(face, RADIUS - RIM * 0.6f, 2.f, Paint::Solid(White(0.35f)));
    DrawGlassHighlights(p, face, 1.f);
    p.StrokeRoundedRect(tile, RADIUS, 2.5f, Paint::Linear({0.f, 0.f}, {S, S}, White(0.95f), White(0.5f)));
    return id;
}

eng::TextureId DrawTrail() {
    const eng::TextureId id = eng::Texture::Create(BlockArt::TEXTURE_SIZE, BlockArt::TEXTURE_SIZE);
    Painter p(*eng::Texture::Get(id));
    const Rect tile{SEAM + 4.f, SEAM + 4.f, S - 2.f * SEAM - 8.f, S - 2.f * SEAM - 8.f};
    // The gradient radius of 89.6 pixels reaches past the square's corners, about 82 pixels from
    // the centre, so the fade is still running at the edge.
    p.FillRoundedRect(tile, RADIUS, Paint::Radial({S * 0.5f, S * 0.5f}, S * 0.7f, White(0.9f), White(0.35f)));
    return id;
}

eng::Sprite MakeSprite(eng::TextureId texture) {
    // The gloss and the trail are white: they keep only their alpha.
    eng::Texture::Get(texture)->KeepCoverageIfWhite();
    // 128 pixels over 0.72 units is about 177.8 pixels per unit. AddRenderer sets an explicit
    // size, so templates of another block size use the same sprites.
    return eng::Sprite::FromTexture(texture, S / 0.72f, {0.5f, 0.5f});
}

eng::SpriteRenderer* AddRenderer(eng::Node& node, const eng::Sprite& sprite, float blockSize, int order) {
    auto* renderer = node.AddComponent<eng::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->size = {blockSize, blockSize};
    renderer->sortingOrder = order;
    return renderer;
}

// Looks the gloss up from the animator it is given, so the clips hold no pointer to one block's
// node and act on whichever block plays them. The name must match the child made in
// CreateBlockTemplate; without it the result is null and callers do nothing.
eng::SpriteRenderer* GlossOf(eng::Animator& animator) {
    eng::Node* gloss = animator.node().FindChild("Gloss");
    return gloss ? gloss->GetComponent<eng::SpriteRenderer>() : nullptr;
}

void SetGlossAlpha(eng::Animator& animator, float alpha) {
    if (eng::SpriteRenderer* gloss = GlossOf(animator)) gloss->SetAlpha(alpha);
}

}  // namespace

const std::vector<eng::Sprite>& BlockArt::BlockSprites() {
    // Drawn once, on the first call, so that call must come when textures can already be created.
    // The reference stays valid until the program ends.
    static const std::vector<eng::Sprite> sprites = [] {
        std::vector<eng::Sprite> out;
        for (const BlockStyle& style : STYLES) out.push_back(MakeSprite(DrawBlock(style)));
        return out;
    }();
    return sprites;
}

const eng::Sprite& BlockArt::GlossSprite() {
    static const eng::Sprite sprite = MakeSprite(DrawGloss());
    return sprite;
}

const eng::Sprite& BlockArt::TrailSprite() {
    static const eng::Sprite sprite = MakeSprite(DrawTrail());
    return sprite;
}

Block* BlockArt::CreateBlockTemplate(eng::Engine& engine, float blockSize) {
    eng::Node* root = engine.CreateTemplate("Block");
    // The origin is the cell's top-left corner and y points up, so the centre lies at negative y:
    // (0.36, -0.36) for a size of 0.72.
    const Vec2 cellCentre{blockSize * 0.5f, -blockSize * 0.5f};

    eng::Node* spriteNode = root->CreateChild("Sprite");
    spriteNode->localPosition = cellCentre;
    AddRenderer(*spriteNode, BlockSprites()[0], blockSize, BLOCK_ORDER);

    eng::Node* glossNode = root->CreateChild("Gloss");
    glossNode->localPosition = cellCentre;
    AddRenderer(*glossNode, GlossSprite(), blockSize, GLOSS_ORDER)->SetAlpha(0.f);

    auto* animator = root->AddComponent<eng::Animator>();
    animator->AddClip("GlossOpaque", [](eng::Animator& a) { SetGlossAlpha(a, 1.f); });
    animator->AddClip("GlossZeroAlpha", [](eng::Animator& a) { SetGlossAlpha(a, 0.f); });
    // The landing flash: up quickly, down a little slower.
    animator->AddClip(
        "GlossAnim",
        [](eng::Animator& a) {
            eng::SpriteRenderer* gloss = GlossOf(a);
            if (!gloss) return;
            // Starts from zero whatever alpha an earlier clip left. With a flash of 0.3 s the rise
            // takes 0.1 s; the fall waits those 0.1 s, so the two tweens do not fight over the
            // alpha, and then takes 0.2 s, ending with the clip.
            gloss->SetAlpha(0.f);
            constexpr float UP = GLOSS_FLASH_SECONDS / 3.f;
            eng::Tween::Alpha(gloss, 1.f, UP).SetEase(eng::Ease::OutQuad);
            eng::Tween::Alpha(gloss, 0.f, GLOSS_FLASH_SECONDS - UP).SetDelay(UP).SetEase(eng::Ease::InQuad);
        },
        GLOSS_FLASH_SECONDS,
        [](eng::Animator& a) {
            // The block is looked up when the clip ends, so it does not matter that the component
            // is added after this clip.
            if (Block* block = a.node().GetComponent<Block>()) block->OnGlowEffectCompleted();
        });

    auto* block = root->AddComponent<Block>();
    block->spriteObject = spriteNode;
    block->sprites = BlockSprites();
    block->blockSize = blockSize;
    // The block merely points at this template and does not own it, so the template must outlive
    // the blocks that use it.
    block->destroBlockPrefab = CreateDestroyEffectTemplate(engine, blockSize);
    return block;
}

eng::Node* BlockArt::CreateDestroyEffectTemplate(eng::Engine& engine, float blockSize) {
    eng::Node* root = engine.CreateTemplate("DestroyBlock");
    // The renderer sits on the root itself, not on an offset child, so turning and scaling the
    // node happens about the picture's centre.
    AddRenderer(*root, BlockSprites()[0], blockSize, DESTROY_ORDER);
    return root;
}

eng::Node* BlockArt::CreateTrailBlockTemplate(eng::Engine& engine, float blockSize) {
    eng::Node* root = engine.CreateTemplate("TrailBlock");
    eng::Node* square = root->CreateChild("Sprite");
    square->localPosition = {blockSize * 0.5f, -blockSize * 0.5f};
    AddRenderer(*square, TrailSprite(), blockSize, TRAIL_ORDER)->SetAlpha(0.45f);
    return root;
}

Tetromino* BlockArt::CreateTetrominoTemplate(eng::Engine& engine, const Block* blockPrefab) {
    eng::Node* root = engine.CreateTemplate("Tetromino");
    auto* piece = root->AddComponent<Tetromino>();
    // The piece template has no block children, just the pointer to the block template, which must
    // stay alive as long as pieces use it.
    piece->blockPrefab = blockPrefab;
    return piece;
}

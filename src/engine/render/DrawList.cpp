/*
 * Turns the scene into a flat list of textured quads in drawing order. BuildDrawList emits the
 * sorted world sprites first, then walks the canvases, with the fade cover slipped in below those
 * that must stay above it. Sprites, images and glyphs all end in EmitQuad, which maps a y-up
 * rectangle to the screen and flips it to a top-left origin. Position in the list is the only
 * depth there is, so the order of the emitting calls matters.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/anim/Fader.h"
#include "engine/render/Canvas.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureRegistry.h"
#include "engine/render/UiTree.h"

namespace eng {
namespace {
// Texture coordinates of a part of a texture: u0, v0 at its top left.
struct UvRect {
    // The defaults span the whole texture, which callers passing {} rely on.
    float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
};

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

UvRect UvOf(const Sprite& sprite) {
    const Texture* texture = Texture::Get(sprite.texture);
    if (!texture) return {};
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    return {sprite.rect.x / w, sprite.rect.y / h, (sprite.rect.x + sprite.rect.w) / w,
            (sprite.rect.y + sprite.rect.h) / h};
}

// Flips y only: 0 becomes 1920 and 1920 becomes 0.
Vec2 ToTopLeft(Vec2 screen) { return {screen.x, Camera::kScreenHeight - screen.y}; }

// `rect` lies in a y-up space that `toScreen` maps to the bottom-left screen.
void EmitQuad(DrawList& list, TextureId texture, const Transform2D& toScreen, Rect rect, UvRect uv, Color color) {
    // A call may thus add no item, so callers that index what they emitted must check the count.
    if (rect.w == 0.f || rect.h == 0.f || color.a <= 0.f) return;
    DrawItem& item = list.items.emplace_back();
    item.texture = texture;
    item.color = color;
    // Corners go top left, top right, bottom right, bottom left, and the texture coordinates below
    // follow the same order. The space is y-up, so the top is rect.y + rect.h.
    item.corners[0] = ToTopLeft(toScreen.Apply({rect.x, rect.y + rect.h}));
    item.corners[1] = ToTopLeft(toScreen.Apply({rect.x + rect.w, rect.y + rect.h}));
    item.corners[2] = ToTopLeft(toScreen.Apply({rect.x + rect.w, rect.y}));
    item.corners[3] = ToTopLeft(toScreen.Apply({rect.x, rect.y}));
    item.uvs[0] = {uv.u0, uv.v0};
    item.uvs[1] = {uv.u1, uv.v0};
    item.uvs[2] = {uv.u1, uv.v1};
    item.uvs[3] = {uv.u0, uv.v1};
}

// Nine slices: the border keeps `border` local units (shrunk to fit a small
// rectangle); `uvBorder` is the same border in texture coordinates.
void EmitNineSlice(DrawList& list, TextureId texture, const Transform2D& toScreen, Rect rect, UvRect uv,
                   SliceBorder border, SliceBorder uvBorder, Color color) {
    // Borders too wide for the rectangle shrink in proportion: 30 + 30 in a width of 40 gives a
    // factor of 2/3, so each side takes 20 and nothing is left for the middle.
    const float fitX = border.left + border.right > rect.w && border.left + border.right > 0.f
                           ? rect.w / (border.left + border.right) : 1.f;
    const float fitY = border.bottom + border.top > rect.h && border.bottom + border.top > 0.f
                           ? rect.h / (border.bottom + border.top) : 1.f;
    const float xs[4] = {rect.x, rect.x + border.left * fitX, rect.x + rect.w - border.right * fitX, rect.x + rect.w};
    // Listed from the top down, to pair with the texture rows in vs.
    const float ys[4] = {rect.y + rect.h, rect.y + rect.h - border.top * fitY, rect.y + border.bottom * fitY, rect.y};
    // The texture borders are not shrunk along, so a shrunk corner still shows its whole picture,
    // squeezed.
    const float us[4] = {uv.u0, uv.u0 + uvBorder.left, uv.u1 - uvBorder.right, uv.u1};
    const float vs[4] = {uv.v0, uv.v0 + uvBorder.top, uv.v1 - uvBorder.bottom, uv.v1};
    // Row by row from the top left, which makes the middle slice the fifth; EmitImage depends on
    // that.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            EmitQuad(list, texture, toScreen, {xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]},
                     {us[col], vs[row], us[col + 1], vs[row + 1]}, color);
}

void EmitImage(DrawList& list, const Image& image, const UiFrame& frame) {
    const Color color = Multiply(image.color, image.Tint());
    if (image.sprite.IsEmpty()) {
        TextureRegistry& registry = TextureRegistry::Instance();
        if (image.cornerRadius <= 0.f) {
            EmitQuad(list, registry.White(), frame.toScreen, frame.rect, {}, color);
            return;
        }
        // At most half the shorter side: a radius of 40 in a 200 x 60 rectangle becomes 30.
        const float r = std::min({image.cornerRadius, frame.rect.w * 0.5f, frame.rect.h * 0.5f});
        const std::size_t first = list.items.size();
        // Texture borders of one half put both inner lines at the disc's centre, so each corner
        // slice shows a quarter of the disc.
        EmitNineSlice(list, registry.Disc(), frame.toScreen, frame.rect, {}, {r, r, r, r}, {0.5f, 0.5f, 0.5f, 0.5f},
                      color);
        // The middle slice samples only the disc's solid centre: as the plain
        // white texture it draws the same and a backend may fill it. Opaque,
        // it also reaches one pixel under its neighbours, which are the same
        // colour there, so a fill that rounds its edges apart from the
        // triangles' leaves no seam.
        if (color.a >= 1.f && list.items.size() == first + 9) {
            // Index 4 is the middle only when all nine slices were added; one dropped for zero
            // size would shift the rest.
            DrawItem& middle = list.items[first + 4];
            Vec2(&c)[4] = middle.corners;
            // Holds only while the top edge is level and the left edge upright on the screen. The
            // one-pixel shifts run along the screen's axes and would distort a rotated quad.
            if (c[0].y == c[1].y && c[0].x == c[3].x) {
                middle.texture = registry.White();
                c[0] += Vec2{-1.f, -1.f};
                c[1] += Vec2{1.f, -1.f};
                c[2] += Vec2{1.f, 1.f};
                c[3] += Vec2{-1.f, 1.f};
            }
        }
        return;
    }
    const UvRect uv = UvOf(image.sprite);
    const SliceBorder& b = image.sprite.border;
    if (image.type == ImageType::Sliced && !b.IsZero()) {
        const Texture* texture = Texture::Get(image.sprite.texture);
        // The texture's size is needed to turn the border into texture coordinates.
        if (!texture) return;
        const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
        const float s = image.sliceScale;
        // sliceScale changes only the border's size in the rectangle: 20 pixels of a texture 100
        // wide at scale 2 take 40 units, but still 0.2 of u.
        EmitNineSlice(list, image.sprite.texture, frame.toScreen, frame.rect, uv,
                      {b.left * s, b.bottom * s, b.right * s, b.top * s},
                      {b.left / tw, b.bottom / th, b.right / tw, b.top / th}, color);
        return;
    }
    EmitQuad(list, image.sprite.texture, frame.toScreen, image.DrawnRect(frame.rect), uv, color);
}

void EmitLabel(DrawList& list, const Label& label, const UiFrame& frame) {
    if (label.text.empty() || label.color.a <= 0.f) return;
    for (const PlacedGlyph& placed : label.LaidOut(frame.rect)) {
        const Glyph& g = *placed.glyph;
        const Texture* atlas = Texture::Get(g.texture);
        // Only this glyph is skipped; the rest of the label is still drawn.
        if (!atlas) continue;
        const float aw = static_cast<float>(atlas->Width()), ah = static_cast<float>(atlas->Height());
        // The rectangle starts at its bottom edge: pen y 100, top 20 and height 26 give 94, so the
        // glyph reaches 6 below the pen.
        const Rect rect{placed.pen.x + g.left, placed.pen.y + g.top - g.rect.h, static_cast<float>(g.rect.w),
                        static_cast<float>(g.rect.h)};
        EmitQuad(list, g.texture, frame.toScreen, rect,
                 {g.rect.x / aw, g.rect.y / ah, (g.rect.x + g.rect.w) / aw, (g.rect.y + g.rect.h) / ah}, label.color);
    }
}

class CanvasPainter final : public UiTree::Visitor {
public:
    explicit CanvasPainter(DrawList& list) : list_(list) {}
    void Visit(Node& node, const UiFrame& frame) override {
        // Components are drawn in their order on the node, so a later one covers an earlier one.
        for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
            Component* c = node.ComponentAt(i);
            if (auto* image = ComponentAs<Image>(c); image && image->IsActiveAndEnabled()) EmitImage(list_, *image, frame);
            else if (auto* label = ComponentAs<Label>(c); label && label->IsActiveAndEnabled())
                EmitLabel(list_, *label, frame);
        }
    }

private:
    DrawList& list_;
};

// Climbs to the root, with each parent's matrix on the left so that the node's own transform
// applies first.
Transform2D WorldMatrix(const Node& node) {
    const Transform2D local = Transform2D::Trs(node.localPosition, node.localRotation, node.localScale);
    return node.Parent() ? WorldMatrix(*node.Parent()) * local : local;
}

void EmitSprite(DrawList& list, const SpriteRenderer& renderer, const Transform2D& worldToScreen) {
    const Sprite& sprite = renderer.sprite;
    if (sprite.IsEmpty()) return;
    const Vec2 size = renderer.DrawnSize();
    // Puts the pivot on the node's origin: pivot 0.5 and width 2 give x from -1 to 1.
    const Rect rect{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y};
    UvRect uv = UvOf(sprite);
    // Swapping texture coordinates mirrors the picture within the same corners, so the pivot stays
    // where it was.
    if (renderer.flipX) std::swap(uv.u0, uv.u1);
    if (renderer.flipY) std::swap(uv.v0, uv.v1);
    EmitQuad(list, sprite.texture, worldToScreen * WorldMatrix(renderer.node()), rect, uv, renderer.color);
}
}  // namespace

void BuildDrawList(Engine& engine, DrawList& list) {
    list.Clear();
    // Must be compared before the count is stored below, or it would never be true.
    list.sceneStart = engine.SceneLoads() != list.sceneLoads_;
    list.sceneLoads_ = engine.SceneLoads();
    const Camera& camera = engine.camera();
    list.clearColor = camera.backgroundColor;

    const float ppu = camera.PixelsPerUnit();
    // With the default size, ppu is 1920 / 17.78 = 108: the camera's position lands on 540, 960
    // and a point one unit to its right on 648, 960. Still y-up here.
    const Transform2D worldToScreen{ppu, 0.f, 0.f, ppu, Camera::kScreenWidth * 0.5f - camera.position.x * ppu,
                                    Camera::kScreenHeight * 0.5f - camera.position.y * ppu};
    list.sprites_.clear();
    engine.FindListedComponents<SpriteRenderer>(list.sprites_);
    std::sort(list.sprites_.begin(), list.sprites_.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // std::sort does not keep the order of ties, so creation order settles them; otherwise
        // equal sprites could swap from frame to frame.
        return a->CreationSerial() < b->CreationSerial();
    });
    for (const SpriteRenderer* sprite : list.sprites_) EmitSprite(list, *sprite, worldToScreen);

    UiTree::SortedCanvases(engine, list.canvases_);
    CanvasPainter painter(list);
    const Color cover = engine.fader().CoverColor();
    bool coverDrawn = false;
    auto drawCover = [&] {
        // Set even when the cover is transparent and adds no quad, so the cover is handled once
        // per build.
        coverDrawn = true;
        if (cover.a > 0.f)
            EmitQuad(list, TextureRegistry::Instance().White(), Transform2D{},
                     {0.f, 0.f, Camera::kScreenWidth, Camera::kScreenHeight}, {}, cover);
    };
    for (Canvas* canvas : list.canvases_) {
        // Relies on ascending canvas order: with orders 0, 5 and 1000 the cover goes in after 5
        // and hides both lower canvases and the world.
        if (!coverDrawn && canvas->sortingOrder >= Canvas::OVER_FADE_ORDER) drawCover();
        UiTree::Walk(*canvas, painter);
    }
    // No canvas reached that order, so the cover goes over everything.
    if (!coverDrawn) drawCover();
}

}  // namespace eng

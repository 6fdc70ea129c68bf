/*
 * Dresses the level with a gradient backdrop and a glass frame for the preview, and picks the face
 * for its numbers. The two pictures are painted through SharedArt under fixed keys, so PrepareArt
 * can have them ready before the Build methods ask for the same entries. Each Build method creates
 * one node and places it from the camera as it stands at that moment; nothing here moves the node
 * afterwards.
 */
#include "scenes/LevelLook.h"

#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/FontFace.h"
#include "engine/render/Paint.h"
#include "engine/render/Painter.h"
#include "engine/render/SharedArt.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {
// Behind everything else of the world.
constexpr int kBackdropOrder = -100;
// One step above the well's pane, which the level scene draws at 0.
constexpr int kFrameOrder = 1;

eng::Sprite PaintBackdrop() {
    // Drawn small and stretched: soft gradients need no resolution.
    constexpr int w = 270, h = 480;
    const eng::TextureId id = eng::Texture::Create(w, h);
    eng::Painter p(*eng::Texture::Get(id));
    // This fill covers the whole texture, so no Clear is needed first. PaintFrame does need one,
    // because its rounded corners and translucent fill leave the texture's own pixels showing.
    p.FillRect({0, 0, w, h}, eng::Paint::Linear({0, 0}, {0, h}, eng::Color::Rgb255(28, 24, 58),
                                                  eng::Color::Rgb255(9, 14, 30)));
    // A few large, faint glows, like light behind frosted glass.
    SceneKit::PaintGlows(p, {{40, 70, 150, eng::Color{0.45f, 0.3f, 0.9f, 0.22f}},
                             {240, 190, 170, eng::Color{0.2f, 0.55f, 0.95f, 0.16f}},
                             {60, 400, 180, eng::Color{0.1f, 0.7f, 0.75f, 0.12f}},
                             {230, 460, 120, eng::Color{0.85f, 0.35f, 0.6f, 0.12f}}});
    // 270 / 10 = 27 pixels per unit makes the picture 10 units wide by itself; BuildBackdrop then
    // sets an explicit size from the camera.
    return eng::Sprite::FromTexture(id, w / 10.f);
}

eng::Sprite PaintFrame(int w, int h) {
    const eng::TextureId id = eng::Texture::Create(w, h);
    eng::Painter p(*eng::Texture::Get(id));
    p.Clear(eng::Color::Clear);
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    p.FillRoundedRect({0, 0, fw, fh}, 26, eng::Paint::Linear({0, 0}, {0, fh}, eng::Color{1.f, 1.f, 1.f, 0.10f},
                                                             eng::Color{1.f, 1.f, 1.f, 0.04f}));
    p.StrokeRoundedRect({0, 0, fw, fh}, 26, 3, eng::Paint::Solid(eng::Color{0.7f, 0.8f, 1.f, 0.35f}));
    // At 108 pixels per unit the 320 x 200 frame measures about 2.96 x 1.85 units.
    return eng::Sprite::FromTexture(id, 108.f);
}
// The backdrop and the frame stand still behind the round: SharedArt::Still.
const eng::Sprite& BackdropSprite() { return eng::SharedArt::Still("backdrop", PaintBackdrop); }

const eng::Sprite& FrameSprite(int w, int h) {
    return eng::SharedArt::Still("previewFrame " + std::to_string(w) + "x" + std::to_string(h),
                               [=] { return PaintFrame(w, h); });
}
}  // namespace

// Logical pixels of the preview frame.
constexpr int kFrameWidth = 320, kFrameHeight = 200;

// The frame must be requested at the size BuildPreviewFrame uses. The size is part of the key,
// "previewFrame 320x200", so any other would prepare a picture the level does not use.
void LevelLook::PrepareArt() {
    (void)BackdropSprite();
    (void)FrameSprite(kFrameWidth, kFrameHeight);
}

void LevelLook::BuildBackdrop(eng::Engine& engine) {
    eng::Node* backdrop = engine.CreateNode("backdrop");
    auto* sprite = backdrop->AddComponent<eng::SpriteRenderer>();
    sprite->sprite = BackdropSprite();
    sprite->sortingOrder = kBackdropOrder;
    // The extra 0.2 units let the backdrop reach 0.1 past the view on each side, as it is centred
    // on the camera.
    sprite->size = {engine.camera().WorldWidth() + 0.2f, engine.camera().WorldHeight() + 0.2f};
    backdrop->localPosition = engine.camera().position;
}

void LevelLook::BuildPreviewFrame(eng::Engine& engine) {
    // Logical pixels from the top-left corner: the preview's widest piece
    // spans four cells at its 0.8 scale.
    constexpr float left = 44.f, top = 44.f, width = kFrameWidth, height = kFrameHeight;
    eng::Node* frame = engine.CreateNode("previewFrame");
    auto* sprite = frame->AddComponent<eng::SpriteRenderer>();
    sprite->sprite = FrameSprite(kFrameWidth, kFrameHeight);
    sprite->sortingOrder = kFrameOrder;
    const eng::Camera& camera = engine.camera();
    // Screen points count y upward, so the distance from the top is subtracted from the screen
    // height. The centre lands at x 44 + 160 = 204 and y kScreenHeight - 44 - 100.
    frame->localPosition = camera.ScreenToWorldPoint({left + width * 0.5f, eng::Camera::kScreenHeight - top - height * 0.5f});
}

// Callers keep the address of the returned face in their labels, as BuildHud does, so it has to
// refer to a face that outlives them.
eng::FontFace& LevelLook::DisplayFont() {
    eng::FontFace& bold = eng::FontFace::Get("Noto Sans:bold", "fonts-noto-core");
    return bold.IsAvailable() ? bold : eng::FontFace::Default();
}

}  // namespace scenes

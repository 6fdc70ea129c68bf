#include <SDL.h>

#include <vector>

#include "engine/Camera.h"
#include "engine/EngineFixture.h"
#include "engine/backend/sdl/SdlDraw.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"

namespace {
using eng::Color;

// A software renderer over an image of half the logical size.
struct Output {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Output() { SDL_RenderSetLogicalSize(renderer, 1080, 1920); }
    ~Output() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    [[nodiscard]] std::vector<Uint32> Pixels() const {
        std::vector<Uint32> out;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
            out.insert(out.end(), row, row + surface->w);
        }
        return out;
    }
};

int Differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

eng::TextureId Disc(Color color) {
    const eng::TextureId id = eng::Texture::Create(40, 40);
    eng::Painter painter(*eng::Texture::Get(id));
    painter.FillCircle({20, 20}, 17.5f, eng::Paint::Solid(color));
    return id;
}

// The composed picture, redrawn only where frames change, must stay the
// picture of the whole list drawn anew, frame after frame: moves, a sprite
// hidden and shown, one created and one destroyed, a repainted texture, more
// changes than one box holds, and textures lost.
// With the parameter the output loses its picture at each present, as a swap
// chain of several buffers does: every frame is then copied out whole.
class ComposedDrawTest : public EngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ComposedDrawTest, ComposedFramesMatchWholeFrames) {
    engine.camera().backgroundColor = Color::Rgb255(20, 30, 60);
    auto* back = engine.CreateNode("back")->AddComponent<eng::SpriteRenderer>();
    back->sprite = eng::Sprite::FromTexture(Disc(Color::Rgb255(90, 200, 120)), 5.f);  // 8 x 8 units
    std::vector<eng::SpriteRenderer*> dots;
    const eng::TextureId dot = Disc(Color::White);
    for (int i = 0; i < 60; ++i) {
        auto* s = engine.CreateNode("dot")->AddComponent<eng::SpriteRenderer>();
        s->sprite = eng::Sprite::FromTexture(dot, 100.f);
        s->sortingOrder = 1 + i % 3;
        s->color = {1.f, 0.3f + 0.01f * i, 0.2f, 0.4f + 0.01f * i};
        s->node().localPosition = {-4.f + 0.14f * i, -6.f + 0.2f * (i % 7)};
        dots.push_back(s);
    }
    Output composed, whole;
    eng::SdlDraw draw(composed.renderer, true);
    eng::SdlDraw reference(whole.renderer);
    const auto check = [&](int frame) {
        engine.Step(0.016f, {});
        draw.Render(engine);
        reference.Render(engine, true);
        EXPECT_EQ(Differing(composed.Pixels(), whole.Pixels()), 0) << "frame " << frame;
        // From the fourth frame on, after three probes, only changes are copied out,
        // and again after the textures are lost; unless the output forgets its picture.
        if (GetParam()) SDL_FillRect(composed.surface, nullptr, 0xff00ff00);
        draw.Presented();
    };
    check(0);
    for (int frame = 1; frame <= 12; ++frame) {
        for (std::size_t i = 0; i < dots.size(); i += 1 + frame % 3)
            dots[i]->node().localPosition = dots[i]->node().localPosition + eng::Vec2{0.05f * frame, 0.07f};
        if (frame == 2) dots[5]->node().SetActive(false);
        if (frame == 3) dots[5]->node().SetActive(true);
        if (frame == 4) {
            dots[9]->node().Destroy();
            dots.erase(dots.begin() + 9);
            auto* s = engine.CreateNode("late")->AddComponent<eng::SpriteRenderer>();
            s->sprite = eng::Sprite::FromTexture(dot, 50.f);
            s->node().localPosition = {2.f, 3.f};
        }
        if (frame == 5) eng::Painter(*eng::Texture::Get(dot)).FillRect({0, 0, 40, 8}, eng::Paint::Solid(Color::Black));
        if (frame == 6 || frame == 9) draw.Lost(frame == 6);
        check(frame);
    }
    engine.Step(0.016f, {});
    EXPECT_FALSE(draw.Render(engine)) << "an unchanged frame draws nothing";
}

INSTANTIATE_TEST_SUITE_P(Output, ComposedDrawTest, ::testing::Values(false, true));
}  // namespace

#include <SDL.h>

#include <vector>

#include "engine/render/Camera.h"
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

// Opaque from edge to edge, brighter down and across, so that filtering shows.
eng::TextureId Slab(int size, Color from, Color to) {
    const eng::TextureId id = eng::Texture::Create(size, size);
    eng::Texture& texture = *eng::Texture::Get(id);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texture.SetPixel(x, y, Color::Lerp(from, to, static_cast<float>(x + y) / static_cast<float>(2 * size - 2)));
    return id;
}

eng::SpriteRenderer* SpriteAt(eng::Engine& engine, eng::TextureId texture, float pixelsPerUnit, int order,
                              eng::Vec2 at) {
    auto* s = engine.CreateNode("sprite")->AddComponent<eng::SpriteRenderer>();
    s->sprite = eng::Sprite::FromTexture(texture, pixelsPerUnit);
    s->sortingOrder = order;
    s->node().localPosition = at;
    return s;
}

// The composed output beside the whole list drawn anew on another one. With
// `forgets` the composed output loses its picture at each present, as a swap
// chain of several buffers does: every frame is then copied out whole.
struct Outputs {
    explicit Outputs(bool forgets) : forgets(forgets) {}
    Output composed, whole;
    eng::SdlDraw draw{composed.renderer, true};
    eng::SdlDraw reference{whole.renderer};
    bool forgets;

    // Steps the engine and draws the frame on both; the composed picture
    // must be the whole one. False when the composed side drew nothing.
    bool Frame(eng::Engine& engine, int frame) {
        engine.Step(0.016f, {});
        const bool drew = draw.Render(engine);
        reference.Render(engine, true);
        // An output that forgot its picture and was given nothing new has nothing to compare.
        if (drew || !forgets) {
            EXPECT_EQ(Differing(composed.Pixels(), whole.Pixels()), 0) << "frame " << frame;
        }
        if (!drew) return false;
        if (forgets) SDL_FillRect(composed.surface, nullptr, 0xff00ff00);
        draw.Presented();
        return true;
    }
};

// The composed picture, redrawn only where frames change, must stay the
// picture of the whole list drawn anew, frame after frame: moves, a sprite
// hidden and shown, one created and one destroyed, a repainted texture, more
// changes than one box holds, and textures lost. From the fourth frame on,
// after three probes, the output that keeps its picture is drawn into
// straight, and again after the textures are lost.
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
    Outputs out(GetParam());
    out.Frame(engine, 0);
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
        if (frame == 6 || frame == 9) out.draw.Lost(frame == 6);
        out.Frame(engine, frame);
    }
    engine.Step(0.016f, {});
    EXPECT_FALSE(out.draw.Render(engine)) << "an unchanged frame draws nothing";
}

// Under opaque quads nothing is drawn, and a change wholly hidden under one
// that stays draws nothing at all; neither may change the picture: not where
// the opaque quad has a translucent window, nor once it is repainted
// translucent, moved or hidden. Quads of two textures, some overlapping,
// are drawn in as few calls as keeps their order where they overlap.
TEST_P(ComposedDrawTest, OpaqueQuadsHideWhatLiesUnderThem) {
    // An opaque backdrop over the whole screen, stretched and filtered.
    SpriteAt(engine, Slab(32, Color::Rgb255(40, 10, 90), Color::Rgb255(10, 120, 160)), 1.6f, 0, {0.f, 0.f});
    const eng::TextureId dot = Disc(Color::Rgb255(250, 220, 120));
    std::vector<eng::SpriteRenderer*> under;  // between the backdrop and the cover
    for (int i = 0; i < 12; ++i) {
        auto* s = SpriteAt(engine, dot, 40.f, 1, {-3.f + 0.5f * i, -1.5f + 0.3f * (i % 4)});
        s->color = {1.f, 1.f, 1.f, 0.3f + 0.05f * i};
        under.push_back(s);
    }
    // The cover, 4 x 4 units around the middle, with a translucent window in its upper left.
    const eng::TextureId slab = Slab(40, Color::Rgb255(200, 60, 40), Color::Rgb255(240, 200, 80));
    eng::Texture& coverTexture = *eng::Texture::Get(slab);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) coverTexture.SetPixel(x, y, Color{0.2f, 0.9f, 0.4f, 0.5f});
    coverTexture.MarkChanged();
    auto* cover = SpriteAt(engine, slab, 10.f, 2, {0.f, 0.f});
    // Above it, two textures in turns, some overlapping each other and the cover's edge.
    const eng::TextureId square = Slab(16, Color::Rgb255(20, 200, 40), Color::Rgb255(200, 250, 250));
    std::vector<eng::SpriteRenderer*> over;
    for (int i = 0; i < 10; ++i) {
        auto* s = SpriteAt(engine, i % 2 ? square : dot, 60.f, 3, {-4.f + 0.45f * i, 1.6f + (i % 3 == 0 ? 0.2f : 0.f)});
        if (i % 2) s->color = {1.f, 1.f, 1.f, 0.8f};
        over.push_back(s);
    }
    // A dot wholly behind the opaque part of the cover.
    auto* hidden = SpriteAt(engine, dot, 80.f, 1, {0.8f, -0.8f});
    Outputs out(GetParam());
    for (int frame = 0; frame <= 4; ++frame) {
        for (std::size_t i = 0; i < under.size(); i += 2)
            under[i]->node().localPosition = under[i]->node().localPosition + eng::Vec2{0.11f, 0.04f * frame};
        for (std::size_t i = 0; i < over.size(); i += 3)
            over[i]->node().localPosition = over[i]->node().localPosition + eng::Vec2{0.07f, -0.05f};
        out.Frame(engine, frame);
    }
    // Only the hidden dot moves, within the cover: the composed picture stays as it is.
    hidden->node().localPosition = hidden->node().localPosition + eng::Vec2{0.3f, 0.2f};
    EXPECT_FALSE(out.Frame(engine, 5)) << "a change hidden under an opaque quad draws nothing";
    // Into the cover's window, where it shows.
    hidden->node().localPosition = {-1.1f, 1.1f};
    EXPECT_TRUE(out.Frame(engine, 6));
    // Back under the opaque part; the cover turns translucent there, then the dot moves on.
    hidden->node().localPosition = {0.8f, -0.8f};
    out.Frame(engine, 7);
    eng::Painter(coverTexture).FillRect({20, 20, 20, 20}, eng::Paint::Solid(Color{0.1f, 0.1f, 0.8f, 0.4f}));
    out.Frame(engine, 8);
    hidden->node().localPosition = {0.9f, -0.9f};
    out.Frame(engine, 9);
    // Tinted translucent, it hides nothing: the dot moving behind its opaque texels shows.
    cover->color = {1.f, 1.f, 1.f, 0.7f};
    hidden->node().localPosition = {-0.8f, -0.8f};
    out.Frame(engine, 10);
    hidden->node().localPosition = {-0.7f, -0.9f};
    EXPECT_TRUE(out.Frame(engine, 11));
    // Its left edge within an output pixel at a tile's edge (x 160.75 of
    // 540), over a dot that moves along it.
    cover->color = Color::White;
    cover->node().localPosition = {(321.5f - 540.f) / 108.f + 2.f, 0.f};
    auto* edge = SpriteAt(engine, dot, 40.f, 1, {(321.5f - 540.f) / 108.f, -1.f});
    out.Frame(engine, 12);
    for (int frame = 13; frame <= 14; ++frame) {
        edge->node().localPosition = edge->node().localPosition + eng::Vec2{0.f, 0.2f};
        out.Frame(engine, frame);
    }
    // The cover moves off the dots under it, then goes.
    cover->node().localPosition = {2.5f, -3.f};
    out.Frame(engine, 15);
    cover->node().SetActive(false);
    out.Frame(engine, 16);
}

INSTANTIATE_TEST_SUITE_P(Output, ComposedDrawTest, ::testing::Values(false, true));
}  // namespace

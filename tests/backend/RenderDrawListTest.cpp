/*
 * Checks the path from scene to picture in stages. BuildDrawList turns the engine's sprites,
 * canvases and fade into an ordered list of quads, and the first tests read order, corners and
 * texture coordinates straight from that list. Painter is tested on a texture alone, by the alpha
 * and colour of single pixels. The last test goes the whole way: SdlDraw renders the scene into an
 * SDL surface in memory, whose pixels are read back and compared with a saved PNG.
 */
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "PngRead.h"
#include "TestFonts.h"
#include "engine/render/Camera.h"
#include "engine/EngineFixture.h"
#include "engine/anim/Fader.h"
#include "engine/backend/sdl/SdlDraw.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/Painter.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"

namespace {
using eng::Color;
using eng::Vec2;

// Items are told apart by their red channel: tag k is red k / 100.
Color Tag(int k) { return {k / 100.f, 0.f, 0.f, 1.f}; }
// Reads the tags back in drawing order. Adding 0.5 before the cast rounds to the nearest whole
// number, so a product that lands just under 29 still gives 29 and not 28.
std::vector<int> Tags(const eng::DrawList& list) {
    std::vector<int> tags;
    for (const auto& item : list.items) tags.push_back(static_cast<int>(item.color.r * 100.f + 0.5f));
    return tags;
}

eng::TextureId SolidTexture(int w, int h, Color color) {
    const eng::TextureId id = eng::Texture::Create(w, h);
    eng::Painter(*eng::Texture::Get(id)).Clear(color);
    return id;
}

// Each test starts with its own white 10 x 10 texture, so an item's colour comes from its tag
// alone.
class RenderDrawListTest : public EngineTest {
protected:
    eng::TextureId texture = SolidTexture(10, 10, Color::White);

    // Uses whatever texture the fixture holds at the time of the call; assigning another one later
    // leaves this sprite as it was until its own sprite field is set.
    eng::SpriteRenderer* MakeSprite(int tag, int layer, int order) {
        auto* r = engine.CreateNode("sprite")->AddComponent<eng::SpriteRenderer>();
        r->sprite = eng::Sprite::FromTexture(texture);
        r->sortingLayer = layer;
        r->sortingOrder = order;
        r->color = Tag(tag);
        return r;
    }
    // Returns the node so that it can serve as the parent of the next image, which is how the
    // tests build trees.
    eng::Node* MakeImage(eng::Node* parent, int tag) {
        eng::Node* n = engine.CreateNode("image", parent);
        n->AddComponent<eng::Image>()->color = Tag(tag);
        return n;
    }
};

// Sprites are created out of order, so creation order alone cannot pass. Layer comes before order:
// tag 0 has order 9 but layer -2, and is drawn first.
TEST_F(RenderDrawListTest, SpritesByLayerOrderAndAgeThenCanvasesInTreeOrderThenTheFade) {
    MakeSprite(3, 1, 0);
    MakeSprite(1, 0, 5);
    MakeSprite(4, 1, 0);  // same layer and order as tag 3: drawn after it, being younger
    MakeSprite(0, -2, 9);
    MakeSprite(2, 0, 7);

    eng::Node* top = engine.CreateNode("top canvas");
    top->AddComponent<eng::Canvas>()->sortingOrder = 10;
    eng::Node* bottom = engine.CreateNode("bottom canvas");
    bottom->AddComponent<eng::Canvas>()->sortingOrder = -1;
    eng::Node* panel = MakeImage(bottom, 10);
    MakeImage(panel, 11);
    MakeImage(MakeImage(panel, 12), 13);
    MakeImage(bottom, 14);
    MakeImage(top, 20);
    // Inactive, so tag 99 must not turn up in the list at all.
    MakeImage(bottom, 99)->SetActive(false);
    // A canvas nested in another is its own layer, not part of its parent's walk.
    eng::Node* nested = MakeImage(panel, 30);
    // The image on this node moves with its canvas: tag 30 is drawn last, after the top canvas (20
    // against 10), although its parent panel lies in the bottom one.
    nested->AddComponent<eng::Canvas>()->sortingOrder = 20;

    eng::DrawList list;
    eng::BuildDrawList(engine, list);
    // Canvases follow by sorting order: -1 gives 10 to 14, each parent before its children and
    // siblings by age, then 10 gives 20, and 20 gives 30.
    EXPECT_EQ(Tags(list), (std::vector<int>{0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 20, 30}));
    EXPECT_EQ(list.clearColor, engine.camera().backgroundColor);

    engine.RegisterScene("next", [](eng::Engine&) {});
    engine.fader().FadeTo("next", Tag(50), 5.f);
    engine.Step(0.1f);
    eng::BuildDrawList(engine, list);
    ASSERT_FALSE(list.items.empty());
    EXPECT_EQ(Tags(list).back(), 50) << "the fade covers everything";
    // At a rate of 5 per second, 0.1 s of fading gives an alpha of 0.5.
    EXPECT_NEAR(list.items.back().color.a, 0.5f, 1e-4f);
    EXPECT_EQ(list.items.back().corners[2], (Vec2{eng::Camera::kScreenWidth, eng::Camera::kScreenHeight}));
}

TEST_F(RenderDrawListTest, SpritesGoThroughTheCameraWithTheirNodesTransform) {
    // 100 px at 100 px per unit is one unit: 108 logical pixels.
    eng::SpriteRenderer* r = MakeSprite(1, 0, 0);
    r->node().localPosition = {1.f, 2.f};
    r->node().localScale = {2.f, 1.f};
    r->flipX = true;
    // MakeSprite used the 10 x 10 texture, so the sprite is set anew below with one of 1 x 0.5
    // units and its pivot at the lower left.
    texture = SolidTexture(100, 50, Color::White);
    r->sprite = eng::Sprite::FromTexture(texture, 100.f, {0.f, 0.f});
    eng::DrawList list;
    eng::BuildDrawList(engine, list);
    ASSERT_EQ(list.items.size(), 1u);
    const auto& item = list.items[0];
    const float ppu = engine.camera().PixelsPerUnit();
    // World y points up and screen y down, both from the screen's centre at (540, 960). At 108
    // pixels per unit, (1, 2) lands at (648, 744).
    const Vec2 bottomLeft{540.f + 1.f * ppu, 960.f - 2.f * ppu};
    EXPECT_NEAR(item.corners[3].x, bottomLeft.x, 1e-2f);
    EXPECT_NEAR(item.corners[3].y, bottomLeft.y, 1e-2f);
    // Corners run clockwise from the top left, so 1 is the top right: 648 + 216 = 864 across and
    // 744 - 54 = 690 down.
    EXPECT_NEAR(item.corners[1].x, bottomLeft.x + 2.f * ppu, 1e-2f) << "twice as wide by the node's scale";
    EXPECT_NEAR(item.corners[1].y, bottomLeft.y - 0.5f * ppu, 1e-2f);
    // The flip swaps texture coordinates and leaves the corners in place: the top left corner now
    // samples the texture's right edge.
    EXPECT_EQ(item.uvs[0], (Vec2{1.f, 0.f})) << "flipped in x";
}

class RenderPainterTest : public vbtest::EngineTest {};

TEST_F(RenderPainterTest, ShapesHaveSoftEdgesAndGradientsRunBetweenTheirColours) {
    eng::Texture& t = *eng::Texture::Get(eng::Texture::Create(64, 64));
    eng::Painter painter(t);
    painter.FillCircle({32, 32}, 20.25f, eng::Paint::Solid(Color::White));
    EXPECT_FLOAT_EQ(t.GetPixel(32, 32).a, 1.f);
    EXPECT_FLOAT_EQ(t.GetPixel(2, 2).a, 0.f);
    // The rim lies at 32 + 20.25 = 52.25, so the circle covers only about a quarter of pixel 52.
    const float edge = t.GetPixel(52, 32).a;  // the rim crosses this pixel
    EXPECT_GT(edge, 0.f);
    EXPECT_LT(edge, 1.f);

    const std::uint32_t before = t.Version();
    painter.FillRect({0, 0, 64, 8}, eng::Paint::Linear({0, 0}, {64, 0}, Color::Black, Color::White));
    EXPECT_GT(t.Version(), before) << "backends must see the change";
    // Pixel centres set these limits: 1.5 / 64 is about 0.02, 62.5 / 64 about 0.98 and 32.5 / 64
    // about 0.51. Row 4 lies clear of the circle, which starts near row 12.
    EXPECT_LT(t.GetPixel(1, 4).r, 0.05f);
    EXPECT_GT(t.GetPixel(62, 4).r, 0.95f);
    EXPECT_NEAR(t.GetPixel(32, 4).r, 0.5f, 0.03f);
}

// The headless path: a software renderer over an image, at a size other than
// the logical one, draws a sprite and a label.
TEST_F(RenderDrawListTest, SoftwareRendererDrawsASpriteAndALabel) {
    constexpr int W = 270, H = 480;  // a quarter of the logical screen
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SDL_RenderSetLogicalSize(renderer, 1080, 1920);

    engine.camera().backgroundColor = Color::Black;
    auto* sprite = engine.CreateNode("block")->AddComponent<eng::SpriteRenderer>();
    sprite->sprite = eng::Sprite::FromTexture(SolidTexture(72, 72, Color::Rgb255(255, 0, 0)), 100.f);  // 0.72 units
    eng::Node* canvas = engine.CreateNode("canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::Node* text = engine.CreateNode("label", canvas);
    auto* rt = text->AddComponent<eng::RectTransform>();
    // Anchored along the whole top edge and hung from it by the pivot, the label fills a band 300
    // logical pixels high, which is 75 rows of the output.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->pivot = {0.5f, 1.f};
    rt->sizeDelta = {0, 300};
    auto* label = text->AddComponent<eng::Label>();
    label->text = "SCORE <mspace=32>900</mspace>";
    label->fontSize = 120;
    label->color = Color::Rgb255(0, 255, 0);
    label->align = eng::TextAlign::Center;
    label->verticalAlign = eng::TextVerticalAlign::Middle;

    eng::SdlDraw draw(renderer);
    draw.Render(engine);
    SDL_LockSurface(surface);
    auto pixel = [surface](int x, int y) {
        // The pitch is in bytes, so it is divided by 4 to step in 32-bit pixels.
        const Uint32 p = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
        Uint8 r, g, b;
        SDL_GetRGB(p, surface->format, &r, &g, &b);
        return std::array<int, 3>{r, g, b};
    };
    EXPECT_EQ(pixel(W / 2, H / 2), (std::array<int, 3>{255, 0, 0})) << "the block at the centre";
    // The block is 0.72 * 108 / 4, about 19 output pixels, so it ends some 10 below the centre and
    // 30 is well clear of it.
    EXPECT_EQ(pixel(W / 2, H / 2 + 30), (std::array<int, 3>{0, 0, 0})) << "background below the block";
    int green = 0;
    for (int y = 0; y < 300 / 4; ++y)
        for (int x = 0; x < W; ++x)
            if (pixel(x, y)[1] > 128) ++green;
    // The block is pure red and lies far below the band, so green here can come only from the
    // label.
    EXPECT_GT(green, 100) << "the label's glyphs are drawn in the top band";
    SDL_UnlockSurface(surface);

    const std::string path = (std::filesystem::temp_directory_path() / ("vb-render-test-" +
      std::to_string(getpid()) + ".png")).string();
    ASSERT_TRUE(eng::SaveScreenshotPng(renderer, path));
    const PngPicture saved = ReadPng(path);
    ASSERT_FALSE(saved.rgba.empty());
    // The file has the size of the output, not the logical 1080 x 1920.
    EXPECT_EQ(saved.width, W);
    EXPECT_EQ(saved.height, H);
    // The file holds the very pixels drawn, opaque.
    SDL_LockSurface(surface);
    // Counted, so that a wrong picture gives one failure and not up to 129600.
    int mismatched = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x], surface->format, &r, &g,
                       &b);
            const auto* file = reinterpret_cast<const Uint8*>(&saved.rgba[static_cast<std::size_t>(y * W + x)]);
            mismatched += file[0] != r || file[1] != g || file[2] != b || file[3] != 255;
        }
    SDL_UnlockSurface(surface);
    EXPECT_EQ(mismatched, 0);
    std::remove(path.c_str());

    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
}  // namespace

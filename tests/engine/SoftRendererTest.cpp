#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "TestFonts.h"
#include "engine/render/DrawList.h"
#include "engine/render/Painter.h"
#include "engine/render/SharedArt.h"
#include "engine/render/TextureRegistry.h"
#include "engine/render/soft/SoftRenderer.h"

namespace {
using eng::Color;
using eng::Vec2;

struct Frame {
    int w, h;
    std::vector<std::uint32_t> pixels;
    Frame(int width, int height) : w(width), h(height), pixels(static_cast<std::size_t>(width) * height) {}
    eng::PixelTarget Target() { return {pixels.data(), w, h, w * 4}; }
    [[nodiscard]] std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * w + x] & 0xFFFFFFu; }
};

// A quad over the logical rectangle x, y, w, h (top-left origin), rotated by
// `degrees` about its centre.
eng::DrawItem Quad(eng::TextureId texture, float x, float y, float w, float h, Color color, float degrees = 0.f) {
    eng::DrawItem item;
    item.texture = texture;
    item.color = color;
    const Vec2 centre{x + w * 0.5f, y + h * 0.5f};
    const float c = std::cos(degrees * 3.14159265f / 180.f), s = std::sin(degrees * 3.14159265f / 180.f);
    const Vec2 offsets[4] = {{-w * 0.5f, -h * 0.5f}, {w * 0.5f, -h * 0.5f}, {w * 0.5f, h * 0.5f}, {-w * 0.5f, h * 0.5f}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        item.corners[i] = {centre.x + offsets[i].x * c - offsets[i].y * s, centre.y + offsets[i].x * s + offsets[i].y * c};
        item.uvs[i] = uvs[i];
    }
    return item;
}

eng::DrawList ListOf(std::vector<eng::DrawItem> items, Color clear = Color::Black) {
    eng::DrawList list;
    list.clearColor = clear;
    list.items = std::move(items);
    return list;
}

std::size_t Area(const std::vector<eng::PixelBox>& boxes) {
    std::size_t area = 0;
    for (const auto& b : boxes) area += static_cast<std::size_t>(b.w) * static_cast<std::size_t>(b.h);
    return area;
}
}  // namespace

class SoftRendererTest : public vbtest::EngineTest {};

TEST_F(SoftRendererTest, DrawsTintedBlendedRotatedAndLetterboxedQuads) {
    const eng::TextureId white = eng::TextureRegistry::Instance().White();
    struct Case {
        const char* what;
        eng::DrawItem item;
        int outW, outH;
        int x, y;                // probed output pixel
        std::uint32_t expected;  // 0xRRGGBB
    };
    const Case cases[] = {
        {"solid, full size", Quad(white, 100, 100, 200, 100, Color::Rgb255(255, 0, 0)), 1080, 1920, 150, 150, 0xFF0000},
        {"outside stays clear", Quad(white, 100, 100, 200, 100, Color::Rgb255(255, 0, 0)), 1080, 1920, 350, 150,
         0x000000},
        {"half-transparent over the clear colour", Quad(white, 0, 0, 100, 100, Color{1.f, 1.f, 1.f, 0.5f}), 1080, 1920,
         50, 50, 0x808080},
        {"scaled to half size", Quad(white, 100, 100, 200, 100, Color::Rgb255(0, 255, 0)), 540, 960, 75, 75, 0x00FF00},
        {"rotated: the centre is covered", Quad(white, 400, 400, 200, 200, Color::Rgb255(0, 0, 255), 45.f), 1080, 1920,
         500, 500, 0x0000FF},
        {"rotated: the bounding box's corner is not", Quad(white, 400, 400, 200, 200, Color::Rgb255(0, 0, 255), 45.f),
         1080, 1920, 405, 405, 0x000000},
        {"letterboxed: the bar beside the screen is black", Quad(white, 0, 0, 1080, 1920, Color::Rgb255(255, 255, 0)),
         1000, 960, 10, 480, 0x000000},
        {"letterboxed: the screen is inside", Quad(white, 0, 0, 1080, 1920, Color::Rgb255(255, 255, 0)), 1000, 960, 500,
         480, 0xFFFF00},
    };
    for (const Case& c : cases) {
        Frame frame(c.outW, c.outH);
        eng::SoftRenderer renderer;
        renderer.Render(ListOf({c.item}), frame.Target());
        const std::uint32_t got = frame.At(c.x, c.y);
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((c.expected >> shift) & 0xFF), 1)
                << c.what;
    }
}

TEST_F(SoftRendererTest, SamplesTheTexturePremultiplied) {
    // Half of the texture is clear red: its colour must not bleed into the blend.
    const eng::TextureId id = eng::Texture::Create(2, 1);
    eng::Texture& texture = *eng::Texture::Get(id);
    texture.SetPixel(0, 0, Color::Rgb255(0, 255, 0));
    texture.SetPixel(1, 0, Color::Rgb255(255, 0, 0, 0));
    texture.MarkChanged();
    Frame frame(1080, 1920);
    eng::SoftRenderer renderer;
    renderer.Render(ListOf({Quad(id, 0, 0, 400, 100, Color::White)}), frame.Target());
    // Between the two texels: half green over black, no red at all.
    EXPECT_EQ(frame.At(200, 50) >> 16 & 0xFF, 0u);
    EXPECT_NEAR(static_cast<int>(frame.At(200, 50) >> 8 & 0xFF), 128, 3);
    eng::TextureRegistry::Instance().Release(id);
}

TEST_F(SoftRendererTest, RedrawsOnlyWhatChanged) {
    const eng::TextureId white = eng::TextureRegistry::Instance().White();
    const eng::TextureId painted = eng::Texture::Create(8, 8);
    eng::Painter(*eng::Texture::Get(painted)).Clear(Color::White);
    Frame frame(1080, 1920);
    eng::SoftRenderer renderer;
    const auto still = Quad(white, 500, 1500, 100, 100, Color::Rgb255(0, 0, 255));
    const auto texturedAt = [&](float x) { return Quad(painted, x, 100, 100, 100, Color::White); };

    EXPECT_EQ(Area(renderer.Render(ListOf({still, texturedAt(100)}), frame.Target())), 1080u * 1920u);
    EXPECT_TRUE(renderer.Render(ListOf({still, texturedAt(100)}), frame.Target()).empty()) << "nothing moved";

    const auto& moved = renderer.Render(ListOf({still, texturedAt(300)}), frame.Target());
    EXPECT_GT(Area(moved), 0u);
    EXPECT_LT(Area(moved), 1080u * 1920u / 20) << "only the old and new places of the moved quad";
    EXPECT_EQ(frame.At(150, 150), 0x000000u) << "the old place is cleared";
    EXPECT_EQ(frame.At(350, 150), 0xFFFFFFu);
    EXPECT_EQ(frame.At(550, 1550), 0x0000FFu) << "what did not move is still there";

    // A texture painted anew is a change, though no item moved.
    eng::Painter(*eng::Texture::Get(painted)).Clear(Color::Rgb255(255, 0, 0));
    EXPECT_FALSE(renderer.Render(ListOf({still, texturedAt(300)}), frame.Target()).empty());
    EXPECT_EQ(frame.At(350, 150), 0xFF0000u);

    // A move within a pixel leaves the quad on the same pixels: no change;
    // one that crosses a pixel's middle is one.
    EXPECT_TRUE(renderer.Render(ListOf({still, texturedAt(300.3f)}), frame.Target()).empty());
    EXPECT_FALSE(renderer.Render(ListOf({still, texturedAt(300.6f)}), frame.Target()).empty());

    // A new clear colour repaints everything.
    EXPECT_EQ(Area(renderer.Render(ListOf({still, texturedAt(300)}, Color::White), frame.Target())), 1080u * 1920u);
    eng::TextureRegistry::Instance().Release(painted);
}

namespace {
// Textures of every kind the renderer treats apart: opaque, with clear and
// half-clear texels, and the one-texel white.
struct Textures {
    eng::TextureId opaque = eng::Texture::Create(32, 24);
    eng::TextureId holes = eng::Texture::Create(16, 16);
    eng::TextureId white = eng::TextureRegistry::Instance().White();
    Textures() {
        eng::Texture& o = *eng::Texture::Get(opaque);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x) o.SetPixel(x, y, Color::Rgb255(x * 8, y * 10, (x ^ y) * 9));
        o.MarkChanged();
        eng::Texture& h = *eng::Texture::Get(holes);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                h.SetPixel(x, y, Color::Rgb255(200, x * 16, 90, (x + y) % 5 == 0 ? 0 : (x < 4 ? 128 : 255)));
        h.MarkChanged();
    }
    ~Textures() {
        eng::TextureRegistry::Instance().Release(opaque);
        eng::TextureRegistry::Instance().Release(holes);
    }
};

// A scene of random quads that move, by whole and by part pixels, turn,
// change colour, come and go.
class RandomScene {
public:
    RandomScene(const Textures& t, unsigned seed) : textures_(t), rng_(seed) {
        for (int i = 0; i < 40; ++i) quads_.push_back(NewQuad());
    }
    eng::DrawList Next() {
        for (Q& q : quads_) {
            const int roll = Pick(0, 99);
            if (roll < 25) q.x += Real(-0.4f, 0.4f), q.y += Real(-0.4f, 0.4f);  // within a pixel, mostly
            else if (roll < 35) q.x += static_cast<float>(Pick(-40, 40));
            else if (roll < 40) q.color.a = Real(0.f, 1.f);
            else if (roll < 43) q = NewQuad();
            else if (roll < 45) q.degrees = q.degrees == 0.f ? 90.f : 0.f;
        }
        std::vector<eng::DrawItem> items{Backdrop()};
        for (const Q& q : quads_)
            if (!q.hidden) items.push_back(Item(q));
        return ListOf(items, Color::Rgb255(10, 20, 30));
    }

private:
    struct Q {
        eng::TextureId texture;
        float x, y, w, h, degrees;
        Color color;
        eng::Vec2 uv0, uv1;
        bool hidden;
    };
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    Q NewQuad() {
        const eng::TextureId kinds[] = {textures_.opaque, textures_.holes, textures_.white};
        Q q{kinds[Pick(0, 2)], Real(-100.f, 1100.f), Real(-100.f, 1900.f), Real(4.f, 400.f), Real(4.f, 400.f), 0.f,
            Color::White, {0, 0}, {1, 1}, Pick(0, 9) == 0};
        const int kind = Pick(0, 9);
        if (kind == 0) q.degrees = 30.f;
        else if (kind == 1) q.degrees = 180.f;
        else if (kind == 2) q.color = Color{0.5f, 1.f, 0.25f, 1.f};
        else if (kind == 3) q.color.a = 0.6f;
        if (Pick(0, 3) == 0) q.uv0 = {0.25f, 0.5f}, q.uv1 = {0.75f, 1.f};  // a part of the texture
        return q;
    }
    eng::DrawItem Item(const Q& q) const {
        eng::DrawItem item = Quad(q.texture, q.x, q.y, q.w, q.h, q.color, q.degrees);
        const Vec2 uvs[4] = {q.uv0, {q.uv1.x, q.uv0.y}, q.uv1, {q.uv0.x, q.uv1.y}};
        for (int i = 0; i < 4; ++i) item.uvs[i] = uvs[i];
        return item;
    }
    // An opaque picture under everything, over most of the screen.
    eng::DrawItem Backdrop() const { return Quad(textures_.opaque, 0, 0, 1080, 1700, Color::White); }

    const Textures& textures_;
    std::mt19937 rng_;
    std::vector<Q> quads_;
};
}  // namespace

TEST_F(SoftRendererTest, FrameAfterFrameThePictureIsWhatAFreshRendererDraws) {
    // Kept copies, opaque runs, skipped hidden quads, moves within a pixel:
    // none of it may show. Each size letterboxes differently.
    const Textures textures;
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{500, 960}, std::pair{270, 480}}) {
        RandomScene scene(textures, static_cast<unsigned>(w + h));
        Frame kept(w, h);
        eng::SoftRenderer renderer;
        for (int frame = 0; frame < 30; ++frame) {
            const eng::DrawList list = scene.Next();
            if (frame == 15) {
                // A texture painted anew.
                eng::Painter(*eng::Texture::Get(textures.holes)).Clear(Color::Rgb255(0, 90, 200, 160));
            }
            renderer.Render(list, kept.Target());
            Frame fresh(w, h);
            eng::SoftRenderer once;
            once.Render(list, fresh.Target());
            std::size_t wrong = 0;
            for (std::size_t i = 0; i < fresh.pixels.size(); ++i) wrong += kept.pixels[i] != fresh.pixels[i];
            ASSERT_EQ(wrong, 0u) << w << " x " << h << ", frame " << frame;
        }
    }
}

// A translucent colour laid over pixels keeps each channel of what is under
// it at its exact share, rounded to nearest, in the vector loop and in the
// pixels left over after it alike.
TEST_F(SoftRendererTest, ACoverKeepsEachChannelUnderItAtItsShareRoundedToNearest) {
    std::mt19937 rng(7);
    std::vector<std::uint32_t> under(37), laid(37);
    for (std::uint32_t alpha = 0; alpha < 256; ++alpha) {
        // A premultiplied colour: no channel above its alpha.
        const std::uint32_t cover = alpha << 24 | (alpha * 3 / 4) << 16 | (alpha / 5) << 8 | alpha;
        for (std::uint32_t& p : under) p = rng() | 0xFF000000u;
        under[0] = 0xFFFFFFFFu, under[1] = 0xFF000000u;
        eng::SoftRenderer::CoverRow(under.data(), laid.data(), static_cast<int>(under.size()), cover);
        for (std::size_t i = 0; i < under.size(); ++i) {
            ASSERT_EQ(laid[i] >> 24, 255u) << "alpha " << alpha << ", pixel " << i;
            for (int shift : {0, 8, 16}) {
                const std::uint32_t d = (under[i] >> shift) & 0xFFu, c = (cover >> shift) & 0xFFu;
                const std::uint32_t expected = c + (2 * d * (255 - alpha) + 255) / 510;
                ASSERT_EQ((laid[i] >> shift) & 0xFFu, expected) << "alpha " << alpha << ", pixel " << i;
            }
        }
    }
}

// A tinted quad of one colour all over shows one colour all over: its
// first pixels in a row are blended four at a time and the rest one by one,
// sampled (first frame) or from its copy (after), and neither may differ.
TEST_F(SoftRendererTest, ATintedQuadOfOneColourIsOneColourWhereverItsPixelsFallInARow) {
    struct Case {
        Color texel, tint;
    };
    const Case cases[] = {
        {Color::Rgb255(200, 100, 50, 128), Color{1.f, 0.5f, 0.25f, 1.f}},
        {Color::Rgb255(255, 255, 255), Color{1.f, 1.f, 1.f, 0.6f}},
        {Color::Rgb255(250, 5, 128), Color{0.3f, 0.9f, 1.f, 0.02f}},
        {Color::Rgb255(10, 20, 30, 1), Color{0.f, 0.f, 0.f, 1.f}},
        {Color::Rgb255(90, 255, 0, 254), Color{0.7f, 0.7f, 0.7f, 0.99f}},
    };
    const eng::TextureId white = eng::TextureRegistry::Instance().White();
    for (const Case& c : cases) {
        const eng::TextureId plain = eng::Texture::Create(8, 8);
        eng::Texture& t = *eng::Texture::Get(plain);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) t.SetPixel(x, y, c.texel);
        t.MarkChanged();
        // 7 x 5 output pixels at half scale.
        const eng::DrawList list = ListOf({Quad(white, 0, 0, 1080, 1920, Color::Rgb255(90, 160, 220)),
                                           Quad(plain, 100, 100, 14, 10, c.tint)});
        Frame frame(540, 960);
        eng::SoftRenderer renderer;
        for (int pass = 0; pass < 3; ++pass) {
            renderer.Render(list, frame.Target(), true);
            const std::uint32_t first = frame.At(50, 50);
            for (int y = 50; y < 55; ++y) {
                for (int x = 50; x < 57; ++x) {
                    ASSERT_EQ(frame.At(x, y), first) << "pixel " << x << ", " << y << ", pass " << pass;
                }
            }
            if (c.tint.a > 0.05f) {
                EXPECT_NE(first, frame.At(40, 40)) << "the quad shows";
            }
        }
        eng::TextureRegistry::Instance().Release(plain);
    }
}

// A big opaque card over a busy scene (a popup over the round) shows, where
// it lies, only itself and what is above it, and around it the scene as if
// there were no card, frame after frame as it slides down.
TEST_F(SoftRendererTest, AnOpaqueCardShowsWhatIsAboveItAndAroundItTheSceneWithoutIt) {
    const Textures textures;
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{500, 960}}) {
        RandomScene below(textures, static_cast<unsigned>(w)), above(textures, static_cast<unsigned>(w + 1));
        Frame kept(w, h);
        eng::SoftRenderer renderer;
        const eng::OutputMapping mapping = eng::OutputMapping::Fit(w, h);
        for (int frame = 0; frame < 12; ++frame) {
            const eng::DrawList under = below.Next(), over = above.Next();
            const float top = 300.f + 37.f * static_cast<float>(frame);
            const eng::DrawItem card = Quad(textures.white, 120, top, 800, 1000, Color::Rgb255(230, 220, 200));
            // Without the card, and from the card up (over's own backdrop left out).
            eng::DrawList around = under, inside = ListOf({card}, under.clearColor);
            around.items.insert(around.items.end(), over.items.begin() + 1, over.items.end());
            inside.items.insert(inside.items.end(), over.items.begin() + 1, over.items.end());
            eng::DrawList list = under;
            list.items.push_back(card);
            list.items.insert(list.items.end(), over.items.begin() + 1, over.items.end());
            renderer.Render(list, kept.Target());
            Frame a(w, h), b(w, h);
            eng::SoftRenderer{}.Render(around, a.Target());
            eng::SoftRenderer{}.Render(inside, b.Target());
            const auto px = [](float v) { return static_cast<int>(std::lround(v)); };
            const int x0 = px(mapping.offsetX + 120.f * mapping.scale), x1 = px(mapping.offsetX + 920.f * mapping.scale);
            const int y0 = px(mapping.offsetY + top * mapping.scale);
            const int y1 = px(mapping.offsetY + (top + 1000.f) * mapping.scale);
            std::size_t wrong = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const bool onCard = x >= x0 && x < x1 && y >= y0 && y < y1;
                    wrong += kept.At(x, y) != (onCard ? b.At(x, y) : a.At(x, y));
                }
            ASSERT_EQ(wrong, 0u) << w << " x " << h << ", frame " << frame;
        }
    }
}

// A page that keeps the frame under a scene's fade and lays the cover on as
// it copies it out must show what the cover drawn on top shows, at every
// step of the fade and whatever the letterbox.
TEST_F(SoftRendererTest, ACoverLaidOnTheFrameUnderItIsTheFrameDrawnWithIt) {
    const Textures textures;
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{500, 960}, std::pair{270, 500}}) {
        RandomScene scene(textures, static_cast<unsigned>(w * 3 + h));
        Frame under(w, h);
        eng::SoftRenderer renderer;
        const eng::PixelBox screen = eng::OutputMapping::Fit(w, h).Screen();
        for (int frame = 0; frame < 24; ++frame) {
            eng::DrawList list = scene.Next();
            const float alpha = static_cast<float>(frame) / 23.f;  // clear at the start, opaque at the end
            list.items.push_back(Quad(textures.white, 0, 0, 1080, 1920, Color{1.f, 0.9f, 0.6f, alpha}));
            std::uint32_t colour = 0;
            const bool translucent = eng::SoftRenderer::TranslucentCover(list.items.back(), w, h, colour);
            EXPECT_EQ(translucent, frame != 0 && frame != 23) << "frame " << frame;
            if (!translucent) continue;
            Frame drawn(w, h);
            eng::SoftRenderer once;
            once.Render(list, drawn.Target());
            list.items.pop_back();
            renderer.Render(list, under.Target());
            Frame laid = under;
            for (int y = screen.y; y < screen.Bottom(); ++y) {
                const std::size_t at = static_cast<std::size_t>(y) * w + screen.x;
                eng::SoftRenderer::CoverRow(under.pixels.data() + at, laid.pixels.data() + at, screen.w, colour);
            }
            std::size_t wrong = 0;
            for (std::size_t i = 0; i < drawn.pixels.size(); ++i) wrong += laid.pixels[i] != drawn.pixels[i];
            ASSERT_EQ(wrong, 0u) << w << " x " << h << ", frame " << frame;
        }
    }
    // Not a cover: short of the whole screen, or a picture rather than one colour.
    std::uint32_t colour = 0;
    EXPECT_FALSE(eng::SoftRenderer::TranslucentCover(Quad(textures.white, 0, 0, 1080, 1900, Color{1, 1, 1, 0.5f}),
                                                     540, 960, colour));
    EXPECT_FALSE(eng::SoftRenderer::TranslucentCover(Quad(textures.opaque, 0, 0, 1080, 1920, Color{1, 1, 1, 0.5f}),
                                                     540, 960, colour));
}

// A new scene's first frame makes its parts' copies at once; the frames
// after it wait, as ever, for a new size to hold for a second frame, even
// when that first frame found every copy made already.
TEST_F(SoftRendererTest, ASceneStartMakesItsCopiesAtOnceAndOnlyThen) {
    const Textures textures;
    Frame frame(540, 960);
    eng::SoftRenderer renderer;
    eng::DrawList list = ListOf({Quad(textures.opaque, 0, 0, 600, 400, Color::White)});
    list.sceneStart = true;
    renderer.Render(list, frame.Target());
    const std::size_t made = renderer.CachedBytes();
    EXPECT_GT(made, 0u) << "made in the scene's first frame";
    renderer.Render(list, frame.Target(), true);  // the same scene again, drawn whole: its copy is there
    list.sceneStart = false;
    list.items.push_back(Quad(textures.opaque, 0, 500, 300, 200, Color::White));
    renderer.Render(list, frame.Target());
    EXPECT_EQ(renderer.CachedBytes(), made) << "a new size is sampled in its first frame";
    renderer.Render(list, frame.Target(), true);
    EXPECT_GT(renderer.CachedBytes(), made) << "and copied once it holds";
}

TEST_F(SoftRendererTest, EveryPartThatHoldsItsSizeGetsItsCopy) {
    // Thousands of parts at once, and one part larger than a frame's share of
    // new copies: all are copied within a few frames.
    const Textures textures;
    std::vector<eng::DrawItem> items;
    std::size_t expected = 0;
    for (int i = 0; i < 3000; ++i) {
        eng::DrawItem item = Quad(textures.opaque, static_cast<float>(i % 100) * 10.f, static_cast<float>(i / 100) * 10.f,
                                  10.f, 10.f, Color::White);
        const float u = static_cast<float>(i % 64) / 128.f, v = static_cast<float>(i / 64) / 128.f;
        const Vec2 uvs[4] = {{u, v}, {u + 0.25f, v}, {u + 0.25f, v + 0.25f}, {u, v + 0.25f}};
        for (int k = 0; k < 4; ++k) item.uvs[k] = uvs[k];
        items.push_back(item);
        expected += 10 * 11;
    }
    items.push_back(Quad(textures.holes, 0, 0, 1080, 1920, Color{1.f, 1.f, 1.f, 0.5f}));
    expected += 1080 * 1920 + 1920;
    Frame frame(1080, 1920);
    eng::SoftRenderer renderer;
    for (int i = 0; i < 6; ++i) renderer.Render(ListOf(items), frame.Target(), true);
    EXPECT_EQ(renderer.CachedBytes(), expected * 4);
}

TEST_F(SoftRendererTest, ACoverageTextureDrawsAsWhiteRgbaOfTheSameAlpha) {
    // Glyph pages keep one byte a pixel; whatever way a quad is drawn (sampled,
    // from a kept copy, turned, tinted, part of a texture), the picture must be
    // the one an RGBA white texture with the same alpha gives.
    const Textures textures;
    const eng::TextureId coverage = eng::Texture::Create(16, 16, eng::TextureFormat::Coverage);
    const eng::TextureId rgba = eng::Texture::Create(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const Color ink = Color::Rgb255(255, 255, 255, (x * 37 + y * 11) % 5 == 0 ? 0 : (x * 16 + y) % 256);
            eng::Texture::Get(coverage)->SetPixel(x, y, ink);
            eng::Texture::Get(rgba)->SetPixel(x, y, ink);
        }
    EXPECT_EQ(eng::Texture::Get(coverage)->GetPixel(3, 5), eng::Texture::Get(rgba)->GetPixel(3, 5));
    RandomScene scene(textures, 7);
    Frame fromCoverage(540, 960), fromRgba(540, 960);
    eng::SoftRenderer coverageRenderer, rgbaRenderer;
    for (int frame = 0; frame < 12; ++frame) {
        eng::DrawList list = scene.Next();
        eng::DrawList twin = list;
        for (std::size_t i = 0; i < list.items.size(); ++i)
            if (list.items[i].texture == textures.holes) list.items[i].texture = coverage, twin.items[i].texture = rgba;
        coverageRenderer.Render(list, fromCoverage.Target());
        rgbaRenderer.Render(twin, fromRgba.Target());
        ASSERT_EQ(fromCoverage.pixels, fromRgba.pixels) << "frame " << frame;
    }
    eng::TextureRegistry::Instance().Release(coverage);
    eng::TextureRegistry::Instance().Release(rgba);
}

TEST_F(SoftRendererTest, FinishedArtKeepsOnlyItsAlphaWhenEveryVisiblePixelIsWhite) {
    struct Case {
        const char* what;
        Color clearPixel;  // the colour given to the art's fully clear pixels
        Color oddPixel;    // one visible pixel
        eng::TextureFormat expected;
    };
    const Case cases[] = {
        {"white ink", Color::Clear, Color::White.WithAlpha(0.4f), eng::TextureFormat::Coverage},
        {"a clear pixel's colour is never seen", Color::Rgb255(255, 0, 0, 0), Color::White,
         eng::TextureFormat::Coverage},
        {"one tinted pixel keeps the colours", Color::Clear, Color::Rgb255(255, 255, 254, 10),
         eng::TextureFormat::Rgba},
    };
    eng::TextureRegistry& registry = eng::TextureRegistry::Instance();
    for (const Case& c : cases) {
        const std::size_t bytesBefore = registry.LiveBytes();
        const eng::TextureId id = eng::Texture::Create(8, 4);
        eng::Texture& t = *eng::Texture::Get(id);
        for (int x = 0; x < 8; ++x) t.SetPixel(x, 0, c.clearPixel);
        for (int x = 0; x < 8; ++x) t.SetPixel(x, 1, Color::White.WithAlpha(static_cast<float>(x) / 7.f));
        t.SetPixel(3, 2, c.oddPixel);
        std::vector<Color> before;
        for (int y = 1; y < 4; ++y)
            for (int x = 0; x < 8; ++x) before.push_back(t.GetPixel(x, y));
        const std::uint32_t version = t.Version();
        t.KeepCoverageIfWhite();
        EXPECT_EQ(t.Format(), c.expected) << c.what;
        EXPECT_EQ(registry.LiveBytes() - bytesBefore, c.expected == eng::TextureFormat::Coverage ? 32u : 128u)
            << c.what;
        EXPECT_EQ(t.Version() != version, c.expected == eng::TextureFormat::Coverage) << c.what << ": uploaded anew";
        // Every visible pixel reads as it did; clear ones stay clear.
        std::size_t i = 0;
        for (int y = 1; y < 4; ++y)
            for (int x = 0; x < 8; ++x, ++i)
                if (before[i].a > 0.f) EXPECT_EQ(t.GetPixel(x, y), before[i]) << c.what << " at " << x << ", " << y;
                else EXPECT_EQ(t.GetPixel(x, y).a, 0.f) << c.what << " at " << x << ", " << y;
        registry.Release(id);
    }
}

TEST_F(SoftRendererTest, PartsOfEverChangingSizesLeaveTheStoreNoBiggerThanItsCopiesAndAScreen) {
    // A part that holds each size for a few frames gets a copy per size; the
    // old ones are freed as they pass the budget, in size classes the next
    // sizes seldom match. Freed blocks must not pile up in the store (all of
    // it touched memory), and the copies moved to make room must still draw
    // the right pictures.
    const Textures textures;
    constexpr int w = 270, h = 480;
    const std::size_t screen = std::size_t{w} * h * 4;
    Frame kept(w, h);
    eng::SoftRenderer renderer;
    // The most the store held beyond the copies kept (with their size classes' rounding).
    std::ptrdiff_t mostWaiting = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const float grow = static_cast<float>((frame / 3) % 97);
        std::vector<eng::DrawItem> items{Quad(textures.opaque, 0, 0, 1080, 1700, Color::White)};
        for (int i = 0; i < 6; ++i)
            items.push_back(Quad(textures.holes, static_cast<float>(i) * 40.f, static_cast<float>(i) * 200.f,
                                 300.f + grow * 7.f + static_cast<float>(i) * 3.f, 500.f + grow * 5.f, Color::White));
        const eng::DrawList list = ListOf(items);
        renderer.Render(list, kept.Target(), true);
        mostWaiting = std::max(mostWaiting, static_cast<std::ptrdiff_t>(renderer.StoreBytes()) -
                                                static_cast<std::ptrdiff_t>(renderer.CachedBytes() * 5 / 4));
        if (frame % 50 == 49) {
            Frame fresh(w, h);
            eng::SoftRenderer once;
            once.Render(list, fresh.Target());
            ASSERT_EQ(kept.pixels, fresh.pixels) << "frame " << frame;
        }
    }
    EXPECT_LE(mostWaiting, static_cast<std::ptrdiff_t>(screen)) << "bytes in freed blocks";
}

TEST_F(SoftRendererTest, APartDrawnTexelForTexelNeedsNoCopy) {
    // At the output's own scale a quad shows its texels as they are, so it
    // is drawn from the texture: the pixels are the premultiplied texels and
    // no copy takes memory. One half-pixel off, it is scaled and copied.
    const Textures textures;
    const eng::TextureId ink = eng::Texture::Create(16, 16, eng::TextureFormat::Coverage);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            eng::Texture::Get(ink)->SetPixel(x, y, Color::White.WithAlpha(static_cast<float>(x * 16 + y) / 255.f));
    const auto premultiplied = [](const eng::Texture& t, int x, int y) {
        const Color c = t.GetPixel(x, y);
        const auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255.f)); };
        const auto pm = [&](float v) { return (byte(v) * byte(c.a) + 127) / 255; };
        return pm(c.r) << 16 | pm(c.g) << 8 | pm(c.b);
    };
    Frame frame(1080, 1920);
    eng::SoftRenderer renderer;
    for (int i = 0; i < 4; ++i)
        renderer.Render(ListOf({Quad(textures.holes, 100, 100, 16, 16, Color::White),
                                Quad(textures.opaque, 300, 100, 32, 24, Color::White),
                                Quad(ink, 500, 100, 16, 16, Color::White)}),
                        frame.Target(), true);
    EXPECT_EQ(renderer.CachedBytes(), 0u);
    for (const auto& [id, x0] : {std::pair{textures.holes, 100}, std::pair{textures.opaque, 300}, std::pair{ink, 500}}) {
        const eng::Texture& t = *eng::Texture::Get(id);
        for (int y = 0; y < t.Height(); ++y)
            for (int x = 0; x < t.Width(); ++x)
                ASSERT_EQ(frame.At(x0 + x, 100 + y), premultiplied(t, x, y)) << x << ", " << y;
    }
    for (int i = 0; i < 4; ++i)
        renderer.Render(ListOf({Quad(textures.holes, 100, 100, 16, 17, Color::White)}), frame.Target(), true);
    EXPECT_GT(renderer.CachedBytes(), 0u);
    eng::TextureRegistry::Instance().Release(ink);
}

TEST_F(SoftRendererTest, StillArtDrawnFromItsCopyLetsItsPixelsGoAndIsPaintedAgainAlikeWhenRead) {
    // Big enough to be let go: 160 x 120 RGBA.
    int paintings = 0;
    const auto paint = [&paintings](const char* key) {
        return [&paintings, key] {
            ++paintings;
            const eng::TextureId id = eng::Texture::Create(160, 120);
            eng::Painter p(*eng::Texture::Get(id));
            p.FillRect({0, 0, 160, 120}, eng::Paint::Linear({0, 0}, {160, 120}, Color::Rgb255(200, 40, 90),
                                                              Color::Rgb255(20, 90, 220, 128)));
            p.FillCircle({key[0] == 's' ? 50.f : 90.f, 60}, 30, eng::Paint::Solid(Color{1.f, 1.f, 1.f, 0.5f}));
            return eng::Sprite::FromTexture(id, 100.f);
        };
    };
    const eng::TextureId still = eng::SharedArt::Still("still test art", paint("still")).texture;
    const eng::TextureId held = eng::SharedArt::Get("held test art", paint("held")).texture;
    ASSERT_EQ(paintings, 2);
    const eng::Texture& art = *eng::Texture::Get(still);
    const std::vector<std::uint8_t> painted(art.Pixels(), art.Pixels() + 160 * 120 * 4);
    const std::uint32_t version = art.Version();
    const std::size_t liveBytes = eng::TextureRegistry::Instance().LiveBytes();

    // Both drawn at half size, so from copies.
    const eng::DrawList list =
        ListOf({Quad(still, 100, 100, 160, 120, Color::White), Quad(held, 400, 100, 160, 120, Color::White)});
    Frame frame(540, 960);
    eng::SoftRenderer renderer;
    for (int i = 0; i < 8; ++i) renderer.Render(list, frame.Target(), true);
    EXPECT_FALSE(art.Held());
    EXPECT_TRUE(eng::Texture::Get(held)->Held()) << "art that is not still keeps its pixels";
    EXPECT_EQ(eng::TextureRegistry::Instance().LiveBytes(), liveBytes) << "listed as if held";
    // Frames that redraw nothing keep its copy: nothing paints it again.
    for (int i = 0; i < 40; ++i) renderer.Render(list, frame.Target());
    renderer.Render(list, frame.Target(), true);
    EXPECT_EQ(paintings, 2);
    EXPECT_FALSE(art.Held());

    // Read again (a fresh renderer samples it): the same pixels and version,
    // so the frame is the one the copy drew.
    const std::size_t textures = eng::TextureRegistry::Instance().LiveCount();
    Frame fresh(540, 960);
    eng::SoftRenderer once;
    once.Render(list, fresh.Target());
    EXPECT_EQ(paintings, 3);
    EXPECT_TRUE(art.Held());
    EXPECT_EQ(art.Version(), version);
    EXPECT_EQ(art.Format(), eng::TextureFormat::Rgba);
    EXPECT_TRUE(std::equal(painted.begin(), painted.end(), art.Pixels()));
    EXPECT_EQ(eng::TextureRegistry::Instance().LiveCount(), textures) << "no texture made by painting it again";
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < fresh.pixels.size(); ++i) wrong += frame.pixels[i] != fresh.pixels[i];
    EXPECT_EQ(wrong, 0u);
}

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Painter.h"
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

TEST(SoftRendererTest, DrawsTintedBlendedRotatedAndLetterboxedQuads) {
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

TEST(SoftRendererTest, SamplesTheTexturePremultiplied) {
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

TEST(SoftRendererTest, RedrawsOnlyWhatChanged) {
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

    // A new clear colour repaints everything.
    EXPECT_EQ(Area(renderer.Render(ListOf({still, texturedAt(300)}, Color::White), frame.Target())), 1080u * 1920u);
    eng::TextureRegistry::Instance().Release(painted);
}

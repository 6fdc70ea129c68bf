#include <gtest/gtest.h>

#include "TestFonts.h"
#include "engine/render/TextureOpacity.h"
#include "engine/render/TextureRegistry.h"

namespace {
using eng::Color;

// An opaque 8 x 6 texture with one translucent texel at 5, 2 and a clear one
// at 1, 4: rows with two opaque runs, of which only the longer counts.
eng::TextureId Fixture(eng::TextureFormat format = eng::TextureFormat::Rgba) {
    const eng::TextureId id = eng::Texture::Create(8, 6, format);
    eng::Texture& t = *eng::Texture::Get(id);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) t.SetPixel(x, y, Color::White);
    t.SetPixel(5, 2, Color{1.f, 1.f, 1.f, 0.99f});
    t.SetPixel(1, 4, Color::Clear);
    t.MarkChanged();
    return id;
}

class TextureOpacityTest : public vbtest::EngineTest {};

TEST_F(TextureOpacityTest, ARectangleIsOpaqueOnlyWithoutATranslucentTexel) {
    struct Case {
        int x0, y0, x1, y1;
        bool opaque;
    } cases[] = {
        {0, 0, 8, 2, true},     // the rows above the translucent texel
        {0, 0, 8, 3, false},    // down to it
        {6, 0, 8, 2, true},     // right of the translucent texel, above it
        {6, 2, 8, 3, false},    // beside it: its row's shorter run
        {5, 2, 6, 3, false},    // the texel alone
        {2, 3, 8, 6, true},     // right of the clear texel, in its row's longest run
        {0, 4, 1, 5, false},    // left of it: a run shorter than the row's longest
        {-5, -5, 3, 2, true},   // clamped to the texture
        {6, 3, 20, 20, true},   // clamped too
        {3, 3, 3, 5, false},    // empty
        {9, 0, 12, 6, false},   // wholly outside
    };
    // Coverage textures hold only the alpha, one byte a texel.
    for (const eng::TextureFormat format : {eng::TextureFormat::Rgba, eng::TextureFormat::Coverage}) {
        const eng::Texture& texture = *eng::Texture::Get(Fixture(format));
        eng::TextureOpacity opacity;
        for (const Case& c : cases)
            EXPECT_EQ(opacity.IsOpaque(texture, c.x0, c.y0, c.x1, c.y1), c.opaque)
                << (format == eng::TextureFormat::Rgba ? "rgba " : "coverage ") << c.x0 << "," << c.y0 << " .. "
                << c.x1 << "," << c.y1;
    }
}

TEST_F(TextureOpacityTest, ARepaintedTextureIsLookedAtAnewAndAReleasedOneForgotten) {
    const eng::TextureId id = Fixture();
    eng::Texture& texture = *eng::Texture::Get(id);
    eng::TextureOpacity opacity;
    EXPECT_TRUE(opacity.IsOpaque(texture, 0, 0, 8, 2));
    texture.SetPixel(1, 0, Color{0.f, 0.f, 0.f, 0.5f});
    texture.MarkChanged();
    EXPECT_FALSE(opacity.IsOpaque(texture, 0, 0, 8, 2)) << "repainted with clear texels";
    EXPECT_TRUE(opacity.IsOpaque(texture, 2, 0, 5, 2));
    eng::TextureRegistry::Instance().Release(id);
    opacity.DropMissing();
    // A texture made later is its own.
    const eng::TextureId other = Fixture();
    EXPECT_TRUE(opacity.IsOpaque(*eng::Texture::Get(other), 0, 0, 8, 2));
}
}  // namespace

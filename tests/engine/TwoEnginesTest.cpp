// Two engines in one process, one after the other and side by side, with
// nothing reset between them: each has its own textures, art, fonts and glyph
// caches, and what one made never shows in the other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFonts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/FontFace.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/SharedArt.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureRegistry.h"

namespace {

constexpr int kSize = 40;

eng::Sprite PaintedSquare() {
    eng::Sprite sprite;
    sprite.texture = eng::Texture::Create(8, 8);
    return sprite;
}

// What an engine has made, read while it is the current one.
struct Made {
    std::size_t textures;
    std::size_t art;
    eng::GlyphCache* cache;
    eng::TextureId firstPage;
};

// Lays out one glyph and paints one picture in the current engine.
Made Fill() {
    eng::GlyphCache& cache = eng::FontFace::Default().AtSize(kSize);
    const eng::TextureId page = cache.Get(U'A').texture;
    static_cast<void>(eng::SharedArt::Get("square", PaintedSquare));
    return {eng::TextureRegistry::Instance().LiveCount(), eng::SharedArt::Count(), &cache, page};
}

TEST(TwoEnginesTest, OneAfterTheOtherTheSecondStartsFromNothing) {
    Made first{};
    {
        eng::Engine engine{vbtest::Fonts()};
        first = Fill();
        ASSERT_GT(first.textures, 0u);
        ASSERT_EQ(first.art, 1u);
    }
    EXPECT_FALSE(eng::Engine::HasCurrent());
    eng::Engine engine{vbtest::Fonts()};
    EXPECT_EQ(eng::TextureRegistry::Instance().LiveCount(), 0u);
    EXPECT_TRUE(eng::TextureRegistry::Instance().List().empty());
    EXPECT_EQ(eng::SharedArt::Count(), 0u);
    // The same steps make the same textures under the same ids: nothing of
    // the first engine is left to shift them.
    const Made second = Fill();
    EXPECT_EQ(second.textures, first.textures);
    EXPECT_EQ(second.art, 1u);
    EXPECT_EQ(second.firstPage, first.firstPage);
}

TEST(TwoEnginesTest, SideBySideEachKeepsItsOwnTexturesArtAndGlyphCaches) {
    eng::Engine left{vbtest::Fonts()};
    eng::Engine right{vbtest::Fonts()};
    left.MakeCurrent();
    const Made inLeft = Fill();
    right.MakeCurrent();
    EXPECT_EQ(right.textures().LiveCount(), 0u);
    EXPECT_EQ(eng::SharedArt::Count(), 0u) << "the left engine's art is not the right one's";
    const Made inRight = Fill();
    EXPECT_NE(inRight.cache, inLeft.cache);
    EXPECT_NE(&left.textures(), &right.textures());
    EXPECT_EQ(left.textures().LiveCount(), right.textures().LiveCount());

    // A texture made in one is not in the other.
    const eng::TextureId extra = eng::Texture::Create(4, 4);
    EXPECT_NE(right.textures().Get(extra), nullptr);
    EXPECT_EQ(left.textures().Get(extra), nullptr);
    left.MakeCurrent();
    EXPECT_EQ(&eng::FontFace::Default().AtSize(kSize), inLeft.cache);
}

TEST(TwoEnginesTest, AnEngineWithoutARasteriserSaysSoInsteadOfBorrowingOne) {
    eng::Engine withFonts{vbtest::Fonts()};
    static_cast<void>(Fill());
    eng::Engine without;
    const eng::Result<eng::GlyphCache*> opened = eng::FontFace::Default().Open(kSize);
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.error().find("no text rasteriser"), std::string::npos) << opened.error();
}

TEST(LogTest, KeepsTheNewestLinesUpToItsBoundAndCountsTheDropped) {
    eng::Log::Clear();
    const std::size_t written = eng::Log::kMaxLines + eng::Log::kDropAtOnce / 2;
    for (std::size_t i = 0; i < written; ++i) eng::Log::Info("line " + std::to_string(i));
    const std::vector<std::string>& lines = eng::Log::Lines();
    EXPECT_LE(lines.size(), eng::Log::kMaxLines);
    EXPECT_EQ(lines.size() + eng::Log::Dropped(), written);
    EXPECT_EQ(lines.back(), "line " + std::to_string(written - 1));
    EXPECT_EQ(lines.front(), "line " + std::to_string(eng::Log::Dropped()));
    eng::Log::Clear();
    EXPECT_EQ(eng::Log::Dropped(), 0u);
}

}  // namespace

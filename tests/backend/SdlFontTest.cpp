/*
 * Checks that fonts of several sizes opened from one rasterizer give the same glyphs, kerning and
 * metrics as fonts that each had a rasterizer to themselves. The test opens both sets side by
 * side, then compares them size by size for a few letters.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

#include "TestFonts.h"
#include "engine/backend/sdl/SdlFontRasterizer.h"
#include "engine/render/FontFace.h"
#include "engine/render/FontRasterizer.h"

namespace {

class SdlFontTest : public vbtest::EngineTest {};

// The sizes of one face share one opened font, each setting its size as it
// asks: asked in turns, each answers as a font opened at its size alone.
TEST_F(SdlFontTest, SizesOfOneFaceAskedInTurnsAnswerAsFontsOpenedAlone) {
    eng::FontFace& face = eng::FontFace::Default();
    ASSERT_TRUE(face.FindUsable().ok()) << face.FindUsable().error();
    constexpr int kSizes[] = {20, 58, 120};
    std::unique_ptr<eng::FontRasterizer> shared = eng::MakeSdlFontRasterizer();
    std::vector<std::unique_ptr<eng::RasterFont>> fonts, alone;
    for (int size : kSizes) {
        auto font = shared->Open(face.File(), face.FaceIndex(), size);
        // This rasterizer is a temporary, gone at the end of the statement, while its font is used
        // further down: an opened font has to outlive its rasterizer.
        auto single = eng::MakeSdlFontRasterizer()->Open(face.File(), face.FaceIndex(), size);
        ASSERT_TRUE(font && single);
        fonts.push_back(std::move(*font));
        alone.push_back(std::move(*single));
    }
    // The sizes turn in the inner loop, so the shared fonts render A at 20, 58 and 120, then V at
    // 20 again. With the loops swapped a stale size would show far less often.
    for (char32_t codePoint : {U'A', U'V', U'g', U'7'})
        for (std::size_t i = 0; i < std::size(kSizes); ++i) {
            SCOPED_TRACE(testing::Message() << "size " << kSizes[i] << ", code point " << int(codePoint));
            eng::RasterGlyph got, want;
            fonts[i]->Render(codePoint, got);
            alone[i]->Render(codePoint, want);
            EXPECT_EQ(got.advance, want.advance);
            EXPECT_EQ(got.minX, want.minX);
            EXPECT_EQ(got.width, want.width);
            EXPECT_EQ(got.height, want.height);
            EXPECT_EQ(got.alpha, want.alpha);
            EXPECT_EQ(fonts[i]->Kerning(U'A', codePoint), alone[i]->Kerning(U'A', codePoint));
            EXPECT_EQ(fonts[i]->Metrics().ascent, alone[i]->Metrics().ascent);
            EXPECT_EQ(fonts[i]->Metrics().lineSkip, alone[i]->Metrics().lineSkip);
        }
}

}  // namespace

// Memory and glyphs made ahead of their first use, and labels' kept layouts:
// what is made ahead must not show until used, and must draw as if made then.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TestFonts.h"
#include "engine/render/FontFace.h"
#include "engine/core/Engine.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/Label.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureRegistry.h"

namespace {
// Snapshots the registry's ids in list order. The tests compare whole vectors taken before and
// after a call, so an added texture and a changed order both show up.
std::vector<eng::TextureId> ListedIds() {
    std::vector<eng::TextureId> ids;
    for (const auto& e : eng::TextureRegistry::Instance().List()) ids.push_back(e.id);
    return ids;
}
}  // namespace

class DrawAheadTest : public vbtest::EngineTest {};

TEST_F(DrawAheadTest, TexturesMadeAheadTakeTheirIdAndPlaceInTheListOnlyWhenCreated) {
    eng::TextureRegistry& registry = eng::TextureRegistry::Instance();
    const std::vector<eng::TextureId> listed = ListedIds();
    // The counts checked below are exact, so they rely on nothing else having reserved 37 by 11 in
    // the same registry.
    registry.ReserveMore(37, 11, 2);
    EXPECT_EQ(ListedIds(), listed) << "made ahead is not a texture yet";
    EXPECT_EQ(registry.Reserved(37, 11), 2u);

    // Width and height are swapped here, so the reservation must match on both in order. The id
    // returned is also the reference for the next two: had ids been handed out when reserving, the
    // first 37 by 11 texture would come before this one instead of at other + 1.
    const eng::TextureId other = registry.Create(11, 37);  // another size takes nothing
    EXPECT_EQ(registry.Reserved(37, 11), 2u);
    const eng::TextureId first = registry.Create(37, 11);
    const eng::TextureId second = registry.Create(37, 11);
    EXPECT_EQ(first, other + 1);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(registry.Reserved(37, 11), 0u);
    const eng::Texture& made = *registry.Get(first);
    EXPECT_EQ(made.Id(), first);
    EXPECT_EQ(made.Width(), 37);
    // (36, 10) is the last pixel of a 37 by 11 texture, so the reserved storage has to be cleared
    // up to its far corner.
    EXPECT_EQ(made.GetPixel(36, 10), eng::Color::Clear) << "a fresh transparent texture";
    for (const eng::TextureId id : {other, first, second}) registry.Release(id);
}

TEST_F(DrawAheadTest, GlyphsDrawnAheadArePlacedInTheOrderOfFirstUseWithTheirOwnImages) {
    // A size no other test opens, so the cache starts empty here.
    constexpr int kSize = 77;
    eng::FontFace& font = eng::FontFace::Default();
    eng::GlyphCache& cache = font.AtSize(kSize);
    const std::u32string warmed = U"Wg1\u00e9\u0416";  // table glyphs and ones past it
    const std::vector<eng::TextureId> listed = ListedIds();
    cache.Warm(warmed);
    EXPECT_EQ(ListedIds(), listed) << "drawing ahead makes no texture";

    // First used in another order: the first used takes the page's first place.
    const std::u32string used = U"\u0416g\u00e91W";
    std::vector<eng::Glyph> glyphs;
    // Glyphs are copied in order of use, so glyphs[i] belongs to used[i] in both loops below.
    for (const char32_t cp : used) glyphs.push_back(cache.Get(cp));
    // The page's first place starts one pixel in from the corner. If warming decided the places, W
    // would sit here, not U+0416, which was warmed last.
    EXPECT_EQ(glyphs[0].rect.x, 1);
    EXPECT_EQ(glyphs[0].rect.y, 1);
    // A glyph on another page than the first passes without a position check; on the same page it
    // must lie further right or further down than the one before it.
    for (std::size_t i = 1; i < glyphs.size(); ++i)
        EXPECT_TRUE(glyphs[i].texture != glyphs[0].texture || glyphs[i].rect.x > glyphs[i - 1].rect.x ||
                    glyphs[i].rect.y > glyphs[i - 1].rect.y)
            << "placed after the one used before it";

    // Each glyph's pixels are the text library's image of that very code point.
    auto font2 = eng::Engine::Current().fontRasterizer()->Open(font.File(), font.FaceIndex(), kSize);
    // A second font opened from the same file, face and size gives reference images that did not
    // pass through the cache.
    ASSERT_TRUE(font2);
    for (std::size_t i = 0; i < used.size(); ++i) {
        eng::RasterGlyph image;
        (*font2)->Render(used[i], image);
        const eng::Glyph& g = glyphs[i];
        const eng::Texture& page = *eng::Texture::Get(g.texture);
        int inked = 0, equal = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t a = image.alpha[static_cast<std::size_t>(y) * image.width + x];
                // The page holds just the inked part of an image, so a blank pixel may map outside
                // this glyph's rectangle and is not compared.
                if (!a) continue;
                ++inked;
                // Subtracts the blank columns cut off at the left. An image with a negative minX
                // begins that far left of the pen: with minX -3 and ink in column 0, left is -3
                // and the offset is -3 + 3 = 0. With minX 0 and ink from column 2, left is 2, so
                // column 2 lands on rect.x.
                const int px = g.rect.x + x - static_cast<int>(g.left - std::min(0, image.minX));
                // Ascent minus top is the first inked row: with ascent 24 and ink from row 10, top
                // is 14 and row 10 lands on rect.y.
                const int py = g.rect.y + y - static_cast<int>(cache.Ascent() - g.top);
                const auto bytes = static_cast<std::size_t>(page.BytesPerPixel());
                // Alpha is read as the last byte of a pixel, so the index works for whatever
                // number of bytes the page's format uses.
                equal += page.Pixels()[(static_cast<std::size_t>(py) * page.Width() + px) * bytes + bytes - 1] == a;
            }
        // Without this, an image with no ink would pass the next check as 0 == 0.
        EXPECT_GT(inked, 0);
        EXPECT_EQ(equal, inked) << "glyph " << i;
    }
    // Reservations are looked up by size and format, so both are read from a page that was really
    // used.
    const eng::Texture& page = *eng::Texture::Get(glyphs[0].texture);
    EXPECT_EQ(eng::TextureRegistry::Instance().Reserved(page.Width(), page.Height(), page.Format()), 0u)
        << "the pages made ahead went to these glyphs";

    // A glyph with no ink drawn ahead keeps its advance and takes no place.
    const std::u32string blank = U" \u00a0";
    cache.Warm(blank);
    for (const char32_t cp : blank) {
        eng::RasterGlyph image;
        (*font2)->Render(cp, image);
        // Texture 0 stands for no place on a page; the advance must still equal the rasterizer's,
        // or spaces would collapse in laid out text.
        const eng::Glyph& g = cache.Get(cp);
        EXPECT_EQ(g.texture, 0u);
        EXPECT_EQ(g.advance, static_cast<float>(image.advance));
    }
}

namespace {
// A text library that, as the browser's does, gives a blank glyph its size
// and advance but no pixels; its other glyphs have a small inked block.
class SizedBlanks final : public eng::RasterFont {
public:
    [[nodiscard]] eng::FontMetrics Metrics() const override { return {24.f, -6.f, 30.f, 32.f}; }
    [[nodiscard]] bool HasGlyph(char32_t) const override { return true; }
    [[nodiscard]] float Kerning(char32_t, char32_t) const override { return 0.f; }
    void Render(char32_t codePoint, eng::RasterGlyph& out) override {
        out.hasMetrics = true;
        out.minX = 0;
        // Size and advance are set before the early return for a space, which leaves alpha empty.
        // Code that trusts width times height would then read 360 bytes that are not there.
        out.advance = out.width = 12;
        out.height = 30;
        out.alpha.clear();
        if (codePoint == U' ') return;
        out.alpha.assign(12 * 30, 0);
        // Rows 10 to 20 and columns 2 to 9 are inked, a block 8 wide and 11 high inside the 12 by
        // 30 image.
        for (int y = 10; y < 21; ++y)
            for (int x = 2; x < 10; ++x) out.alpha[static_cast<std::size_t>(y) * 12 + x] = 255;
    }
};
class SizedBlanksLibrary final : public eng::FontRasterizer {
public:
    // Ignores file, face and size, so the font name used in the test below need not exist on disk.
    [[nodiscard]] eng::Result<std::unique_ptr<eng::RasterFont>> Open(const std::string&, int, int) override {
        return std::unique_ptr<eng::RasterFont>(std::make_unique<SizedBlanks>());
    }
};
}  // namespace

TEST(DrawAheadBlankTest, ABlankGlyphWithoutPixelsDrawnAheadIsNothingOnThePage) {
    eng::Engine engine{std::make_unique<SizedBlanksLibrary>()};
    const eng::Result<eng::GlyphCache*> opened = eng::GlyphCache::Open("sized-blanks.ttf", 0, 30);
    ASSERT_TRUE(opened);
    // The first star unwraps the result, the second follows the pointer it holds.
    eng::GlyphCache& cache = **opened;
    cache.Warm(U" x");
    const eng::Glyph blank = cache.Get(U' ');
    EXPECT_EQ(blank.texture, 0u) << "nothing placed for it";
    EXPECT_EQ(blank.advance, 12.f);
    const eng::Glyph& x = cache.Get(U'x');
    ASSERT_NE(x.texture, 0u);
    // The rectangle is the inked block and not the 12 by 30 image; left is its first column, and
    // top is the ascent 24 less its first row 10, which gives 14.
    EXPECT_EQ(x.rect.w, 8);
    EXPECT_EQ(x.rect.h, 11);
    EXPECT_EQ(x.left, 2.f);
    EXPECT_EQ(x.top, 24.f - 10.f);
}

TEST_F(DrawAheadTest, ALabelsKeptLayoutFollowsEveryChangeOfTextStyleAndBox) {
    eng::Label label;
    label.text = "Score 12";
    label.fontSize = 40;
    eng::Rect box{0, 0, 400, 80};
    // Lays the text out from scratch. Label and box are captured by reference, so each call sees
    // the changes applied so far.
    auto fresh = [&] {
        std::vector<eng::PlacedGlyph> out;
        eng::TextLayout::Layout(label.Style(box.w), label.text, box, out);
        return out;
    };
    // Exact float comparison is right here, since both sides come from equal inputs. The
    // four-iterator form of equal also fails when the lengths differ.
    auto same = [](const std::vector<eng::PlacedGlyph>& a, const std::vector<eng::PlacedGlyph>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
            return x.glyph == y.glyph && x.pen.x == y.pen.x && x.pen.y == y.pen.y && x.line == y.line;
        });
    };
    struct Change {
        const char* what;
        void (*apply)(eng::Label&, eng::Rect&);
    };
    // The changes add up, as label and box are not reset between them: the last entry runs with
    // "Score 13", size 52, right alignment and a wrapped box 120 wide.
    const Change changes[] = {
        {"nothing", [](eng::Label&, eng::Rect&) {}},
        {"text", [](eng::Label& l, eng::Rect&) { l.text = "Score 13"; }},
        {"size", [](eng::Label& l, eng::Rect&) { l.fontSize = 52; }},
        {"align", [](eng::Label& l, eng::Rect&) { l.align = eng::TextAlign::Right; }},
        {"box moved", [](eng::Label&, eng::Rect& b) { b.y = 30; }},
        {"box narrowed under wrap", [](eng::Label& l, eng::Rect& b) { l.wrap = true; b.w = 120; }},
        {"line spacing", [](eng::Label& l, eng::Rect&) { l.lineSpacing = 1.5f; }},
    };
    for (const Change& c : changes) {
        (void)label.LaidOut(box);
        // The layout requested just before this is the one the label keeps from the old state.
        // Without that call, the check after the change could not catch a stale layout.
        c.apply(label, box);
        EXPECT_TRUE(same(label.LaidOut(box), fresh())) << c.what;
    }
}

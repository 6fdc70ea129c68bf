#include <string>
#include <vector>

#include "TestFonts.h"
#include "EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/FontFace.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/RectTransform.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiLayout.h"

namespace {
using eng::Rect;
using eng::Vec2;

class RenderLayoutTest : public EngineTest {
protected:
    // The node is made while the fixture is constructed, which works because the base class and
    // its engine exist by then; its Canvas is added in SetUp, before the test body runs.
    eng::Node* canvas = engine.CreateNode("canvas");
    void SetUp() override { canvas->AddComponent<eng::Canvas>(); }

    // The position goes to the node's localPosition, which for an element with a RectTransform is
    // the offset of its pivot from the anchor point, not from the parent's origin.
    eng::Node* Element(eng::Node* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, Vec2 position) {
        eng::Node* n = engine.CreateNode("element", parent);
        auto* rt = n->AddComponent<eng::RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->pivot = pivot;
        rt->sizeDelta = sizeDelta;
        n->localPosition = position;
        return n;
    }
};

// The tolerance of a thousandth of a pixel absorbs float rounding from scales and rotations.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-3f) << what;
    EXPECT_NEAR(actual.h, expected.h, 1e-3f) << what;
}

TEST_F(RenderLayoutTest, AnchorsPivotAndAnchoredPositionPlaceTheRectangle) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        Rect expected;  // bottom-left origin, logical pixels
    };
    // The size is the anchor span times the parent's size plus sizeDelta, and the pivot sits at
    // the anchor point plus the position. For the top-left case the anchor point is (0, 1920), the
    // pivot lands at (20, 1890), and as it is the top edge the bottom is 1890 - 50 = 1840. For the
    // stretched case the width is 1080 - 100 = 980, the pivot's x is 540 + 10 = 550, and the left
    // edge 550 - 490 = 60.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {440, 910, 200, 100}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {20, -30}, {20, 1840, 100, 50}},
        {"bottom-right corner, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {50, 50}, {-10, 10}, {1020, 10, 50, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200}, {10, 0}, {60, 100, 980, 1720}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 300}, {0, 40}, {0, 40, 1080, 300}},
        {"pivot away from the anchor point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {0, 0},
         {540, 960, 100, 100}},
    };
    for (const Case& c : cases) {
        eng::Node* n = Element(canvas, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.position);
        Rect r;
        ASSERT_TRUE(eng::UiLayout::ScreenRect(*n, r)) << c.what;
        ExpectRect(r, c.expected, c.what);
    }
}

TEST_F(RenderLayoutTest, ParentsRectScaleAndRotationCarryToChildren) {
    // The panel's centre is at (640, 960) and half scale makes it 200 x 200, so it spans 540 to
    // 740 and 860 to 1060. The corner child hangs from (740, 1060), and its 40 units also shrink
    // to 20, giving 720 and 1040.
    eng::Node* panel = Element(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {100, 0});
    panel->localScale = {0.5f, 0.5f};
    eng::Node* fill = Element(panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    eng::Node* corner = Element(panel, {1, 1}, {1, 1}, {1, 1}, {40, 40}, {0, 0});
    Rect r;
    ASSERT_TRUE(eng::UiLayout::ScreenRect(*fill, r));
    ExpectRect(r, {540, 860, 200, 200}, "stretched child of a half-scale panel");
    ASSERT_TRUE(eng::UiLayout::ScreenRect(*corner, r));
    ExpectRect(r, {720, 1040, 20, 20}, "corner child");

    // Turning 200 x 100 by 90 degrees about its centre (540, 960) swaps the sides, so the box
    // starts at 540 - 50 = 490 and 960 - 100 = 860.
    eng::Node* bar = Element(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0});
    bar->localRotation = 90.f;
    ASSERT_TRUE(eng::UiLayout::ScreenRect(*bar, r));
    ExpectRect(r, {490, 860, 100, 200}, "a quarter turn about the pivot");

    // Without a canvas above it a node has no place on the screen, and the call reports that by
    // returning false.
    eng::Node* plain = engine.CreateNode("not in a canvas");
    Vec2 centre;
    EXPECT_FALSE(eng::UiLayout::ScreenCentre(*plain, centre));
}

// --- text ------------------------------------------------------------------

std::u32string CodePoints(const std::vector<eng::PlacedGlyph>& glyphs) {
    // Spaces that were placed appear here too, while the space a line breaks at does not, so the
    // string shows what the layout kept.
    std::u32string s;
    for (const auto& g : glyphs) s += g.codePoint;
    return s;
}

class RenderTextTest : public vbtest::EngineTest {};

TEST_F(RenderTextTest, FixedWidthTagAdvancesEveryGlyphByItsWidthAndCentresIt) {
    eng::FontFace& font = eng::FontFace::Default();
    eng::TextStyle style;
    style.font = &font;
    style.fontSize = 64;
    style.richText = true;
    std::vector<eng::PlacedGlyph> out;

    struct Case {
        const char* text;
        float cell;  // the fixed advance of the digits
    };
    // The three spellings are plain pixels, a share of the font size (0.5 x 64 = 32) and a quoted
    // value with a unit.
    for (const Case& c : {Case{"<mspace=32>1 1</mspace>W", 32.f}, Case{"<mspace=0.5em>1 1</mspace>W", 32.f},
                          Case{"<mspace=\"50px\">1 1</mspace>W", 50.f}}) {
        eng::TextLayout::Layout(style, c.text, {0, 0, 1000, 200}, out);
        ASSERT_EQ(CodePoints(out), U"1 1W") << c.text;
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(out[i].advance, c.cell) << c.text;
            // A glyph narrower than its cell is centred: one with an advance of 20 in a cell of 32
            // would start 6 pixels into it.
            const float glyphAdvance = font.Advance(out[i].codePoint, 64);
            EXPECT_NEAR(out[i].pen.x, i * c.cell + (c.cell - glyphAdvance) * 0.5f, 1e-3f) << c.text;
        }
        // Both glyphs are the digit 1, so their centring offsets cancel and exactly two cells
        // remain.
        EXPECT_NEAR(out[2].pen.x - out[0].pen.x, 2 * c.cell, 1e-3f) << "same glyphs, same place in their cells";
        EXPECT_NEAR(out[3].pen.x, 3 * c.cell, 1e-3f) << "after the closing tag the font's advances return";
        EXPECT_FLOAT_EQ(out[3].advance, font.Advance(U'W', 64));
    }
}

TEST_F(RenderTextTest, OtherTagsStayAsTypedAndPlainLabelsReadNoTags) {
    eng::TextStyle style;
    style.richText = true;
    std::vector<eng::PlacedGlyph> out;
    // A tag is taken out of the text when it is a complete mspace with a readable number, even if
    // it is never closed. An unknown tag, a width that is no number and a tag without its closing
    // bracket are drawn as typed.
    const std::pair<const char*, std::u32string> cases[] = {
        {"<b>x</b>", U"<b>x</b>"},
        {"<mspace=abc>7", U"<mspace=abc>7"},
        {"a<mspace=10", U"a<mspace=10"},
        {"5<mspace=10>6", U"56"},
    };
    for (const auto& [text, expected] : cases) {
        eng::TextLayout::Layout(style, text, {0, 0, 1000, 200}, out);
        EXPECT_EQ(CodePoints(out), expected) << text;
    }
    style.richText = false;
    eng::TextLayout::Layout(style, "<mspace=10>6", {0, 0, 1000, 200}, out);
    EXPECT_EQ(CodePoints(out), U"<mspace=10>6");
}

TEST_F(RenderTextTest, LinesBreakAtFeedsAndToFitTheWrapWidthAndAlign) {
    eng::FontFace& font = eng::FontFace::Default();
    eng::TextStyle style;
    style.fontSize = 40;
    style.align = eng::TextAlign::Center;
    std::vector<eng::PlacedGlyph> out;
    const float word = font.MeasureWidth("word", 40);
    const Rect box{100, 0, 1000, 600};

    EXPECT_EQ(eng::TextLayout::Layout(style, "word word", box, out), 1);
    EXPECT_NEAR(out.front().pen.x, box.x + (box.w - font.MeasureWidth("word word", 40)) * 0.5f, 1e-3f);

    // One and a half words leave room for the first word but not for both, so the break has to
    // fall at the space.
    style.wrapWidth = word * 1.5f;
    ASSERT_EQ(eng::TextLayout::Layout(style, "word word", box, out), 2);
    EXPECT_EQ(CodePoints(out), U"wordword") << "the breaking space is not drawn";
    // Index 4 is the first letter of the second word, since the dropped space has no entry in the
    // list. Its line is centred by its own width.
    EXPECT_EQ(out[4].line, 1);
    EXPECT_NEAR(out[4].pen.x, box.x + (box.w - word) * 0.5f, 1e-3f);
    // Pens are measured upward, so the first line has the larger y.
    EXPECT_NEAR(out[0].pen.y - out[4].pen.y, font.AtSize(40).LineSkip(), 1e-3f);

    // A wrap width of zero turns wrapping off, which leaves the line feeds as the sole cause of
    // the three lines.
    style.wrapWidth = 0.f;
    EXPECT_EQ(eng::TextLayout::Layout(style, "a\nb\nc", box, out), 3);
    eng::FontFace& cjk = eng::FontFace::Get("Noto Sans CJK SC", "fonts-noto-cjk");
    style.font = &cjk;
    // Room for two and a half characters puts five of them on lines of 2, 2 and 1, though there is
    // no space to break at.
    style.wrapWidth = cjk.Advance(0x4E2D, 40) * 2.5f;
    EXPECT_EQ(eng::TextLayout::Layout(style, "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD", box, out), 3)
        << "CJK text breaks between characters";
}

TEST_F(RenderTextTest, FontsAreFoundByFamilyAndAMissingOneHasAStandInThatNamesItsPackage) {
    eng::FontFace& latin = eng::FontFace::Default();
    eng::FontFace& cjk = eng::FontFace::Get("Noto Sans CJK KR", "fonts-noto-cjk");
    EXPECT_TRUE(latin.HasGlyph(U'A'));
    EXPECT_TRUE(latin.HasGlyph(0x0457)) << "Ukrainian yi";
    EXPECT_FALSE(latin.HasGlyph(0xD55C)) << "no Hangul in the Latin face";
    EXPECT_TRUE(cjk.HasGlyph(0xD55C));
    // Comparing addresses shows that the face is shared, and that leaving out the package name
    // still finds the same one.
    EXPECT_EQ(&eng::FontFace::Get("Noto Sans CJK KR"), &cjk) << "one face per pattern";

    eng::FontFace& missing = eng::FontFace::Get("Vitrell Nonexistent Sans", "fonts-vitrell-test");
    EXPECT_FALSE(missing.IsAvailable()) << "fontconfig's fallback is not the asked family";
    ASSERT_FALSE(missing.Find());
    EXPECT_NE(missing.Find().error().find("fonts-vitrell-test"), std::string::npos) << missing.Find().error();
    // Text still draws, with a stand-in and a warning that names the package.
    eng::Log::Clear();
    // The log was emptied just before, so the one line counted below comes from this call and not
    // from the earlier lookups.
    const eng::Result<eng::GlyphCache*> opened = missing.Open(40);
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_NE(missing.File(), "");
    EXPECT_GT((*opened)->Get(U'A').advance, 0.f);
    ASSERT_EQ(eng::Log::Lines().size(), 1u) << "one warning per face";
    const std::string& warning = eng::Log::Lines().front();
    EXPECT_EQ(warning.rfind("Warning: ", 0), 0u) << warning;
    EXPECT_NE(warning.find("Vitrell Nonexistent Sans"), std::string::npos) << warning;
    EXPECT_NE(warning.find("apt-get install fonts-vitrell-test"), std::string::npos) << warning;
    (void)missing.Open(60);
    // Opening the same missing face at another size must not repeat the warning.
    EXPECT_EQ(eng::Log::Lines().size(), 1u) << "one warning per face";
    EXPECT_FALSE(eng::FontFace::Get(":lang=xx-nonexistent").IsAvailable());

    const eng::Result<eng::GlyphCache*> unreadable = eng::GlyphCache::Open("/nonexistent/Vitrell.ttf", 0, 40);
    ASSERT_FALSE(unreadable);
    EXPECT_NE(unreadable.error().find("/nonexistent/Vitrell.ttf"), std::string::npos) << unreadable.error();
    ASSERT_TRUE(latin.Open(40)) << latin.Open(40).error();
    EXPECT_EQ(*latin.Open(40), &latin.AtSize(40)) << "one cache per face and size";
}
}  // namespace

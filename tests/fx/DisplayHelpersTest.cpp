/*
 * Checks small display helpers: the camera's view rectangle, text width, opacity changes and a
 * component that keeps a node at a chosen point of the view. Each test builds its own camera or
 * engine, so nothing carries over between them. The snapping tests rest on the numbers of the view
 * test, a 10 by 17.778 rectangle centred on the camera. They also need an engine step before a
 * position is read, because the component does its work during the frame.
 */
#include "TestFonts.h"
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/FontFace.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteRenderer.h"
#include "fx/DisplayUtils.h"
#include "fx/EdgeSnapper.h"
#include "fx/SpriteUtils.h"

namespace {

using Pelwick::SpriteUtils;
using ServicePW::DisplayUtils;

constexpr float kTolerance = 1e-3f;
constexpr eng::Color kRed{1.f, 0.f, 0.f, 1.f};

void ExpectColor(eng::Color actual, eng::Color expected) {
    EXPECT_NEAR(actual.r, expected.r, kTolerance);
    EXPECT_NEAR(actual.g, expected.g, kTolerance);
    EXPECT_NEAR(actual.b, expected.b, kTolerance);
    EXPECT_NEAR(actual.a, expected.a, kTolerance);
}

TEST(DisplayUtilsTest, ViewportBoundsOfTheCamera) {
    eng::Camera camera;
    // The rectangle is given by its lowest x and y plus its size, so a camera at the origin yields
    // -10 / 2 = -5 and -17.778 / 2 = -8.889.
    eng::Rect view = DisplayUtils::getViewportBounds(camera);
    EXPECT_NEAR(view.x, -5.f, kTolerance);
    EXPECT_NEAR(view.y, -8.889f, kTolerance);
    EXPECT_NEAR(view.w, 10.f, kTolerance);
    EXPECT_NEAR(view.h, 17.778f, kTolerance);

    camera.position = {2.f, -1.f};
    view = DisplayUtils::getViewportBounds(camera);
    // The corner moves with the camera, -5 + 2 = -3 and -8.889 - 1 = -9.889, while the size stays
    // the same.
    EXPECT_NEAR(view.x, -3.f, kTolerance);
    EXPECT_NEAR(view.y, -9.889f, kTolerance);
    EXPECT_NEAR(view.w, 10.f, kTolerance);
}

TEST(DisplayUtilsTest, TextWidthIsTheSumOfWholeAdvancesPerCharacter) {
    eng::Engine engine{vbtest::Fonts()};
    auto* label = engine.CreateNode("label")->AddComponent<eng::Label>();
    label->fontSize = 40;
    // Measures through one shared label, so a font size set on it holds for the calls that follow
    // until it is changed.
    const auto width = [&](const std::string& text) {
        label->text = text;
        return DisplayUtils::CalculateUITextWidth(*label);
    };
    EXPECT_EQ(width(""), 0);
    const int a = width("A");
    const int v = width("V");
    const int oAcute = width("\xC3\xB3");  // one character of two bytes
    EXPECT_GT(a, 0);
    EXPECT_GT(oAcute, 0);
    // No kerning between characters, unlike a laid-out line.
    EXPECT_EQ(width("AV"), a + v);
    // A hex escape takes in as many hex digits as follow it. V is not one, so the string can go on
    // directly; a letter from A to F there would be read as part of the escape.
    EXPECT_EQ(width("A\xC3\xB3V\xC3\xB3"), a + oAcute + v + oAcute);
    // A bigger font gives wider text.
    label->fontSize = 80;
    EXPECT_GT(width("AV"), a + v);
}

TEST(SpriteUtilsTest, AlphaReplacesOnlyTheOpacityOfEachKindOfTarget) {
    eng::Engine engine{vbtest::Fonts()};
    auto* image = engine.CreateNode("image")->AddComponent<eng::Image>();
    auto* label = engine.CreateNode("label")->AddComponent<eng::Label>();
    eng::Node* spriteNode = engine.CreateNode("sprite");
    auto* sprite = spriteNode->AddComponent<eng::SpriteRenderer>();
    image->color = kRed;
    label->color = kRed;
    sprite->color = kRed;

    SpriteUtils::SetObjectAlpha(image, 0.5f);
    SpriteUtils::SetObjectAlpha(label, 0.25f);
    // The node stands for the SpriteRenderer attached to it: the colour that changes is the
    // component's.
    SpriteUtils::SetObjectAlpha(spriteNode, 0.f);
    ExpectColor(image->color, kRed.WithAlpha(0.5f));
    ExpectColor(label->color, kRed.WithAlpha(0.25f));
    ExpectColor(sprite->color, kRed.WithAlpha(0.f));

    // Missing targets are left alone.
    SpriteUtils::SetObjectAlpha(engine.CreateNode("bare"), 0.5f);
    // A plain nullptr has no target type, so the casts state which kind of target is meant.
    SpriteUtils::SetObjectAlpha(static_cast<eng::Image*>(nullptr), 0.5f);
    SpriteUtils::SetObjectAlpha(static_cast<eng::Label*>(nullptr), 0.5f);
    SpriteUtils::SetObjectAlpha(static_cast<eng::Node*>(nullptr), 0.5f);
}

// The expected point is the view corner, clamped to the limits, with the padding added last. A
// corner of {0, 0} is the bottom left and {1, 1} the top right. Limits left at {} do not clamp
// that axis.
struct SnapCase {
    const char* name;
    eng::Vec2 corner;
    eng::Vec2 xLimits;
    eng::Vec2 yLimits;
    eng::Vec2 padding;
    eng::Vec2 expected;
};

class EdgeSnapperTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(EdgeSnapperTest, SitsAtTheCornerWithinItsLimitsPlusPadding) {
    const SnapCase& c = GetParam();
    eng::Engine engine{vbtest::Fonts()};
    eng::Node* parent = engine.CreateNode("parent");
    // The moved and scaled parent proves that the snapper aims at a world position: a value
    // written straight into the local position would come out doubled and shifted by 1.
    parent->localPosition = {1.f, 1.f};
    parent->localScale = {2.f, 2.f};
    eng::Node* node = engine.CreateNode("snapped", parent);
    auto* snapper = node->AddComponent<EdgeSnapper>();
    snapper->screenCorner = c.corner;
    snapper->xLimits = c.xLimits;
    snapper->yLimits = c.yLimits;
    snapper->padding = c.padding;
    engine.Step(1.f / 60.f);
    EXPECT_NEAR(node->WorldPosition().x, c.expected.x, kTolerance);
    EXPECT_NEAR(node->WorldPosition().y, c.expected.y, kTolerance);
}

// In XClampedToTheRange the left edge -5 is clamped to -3 and then padded to -2.5; padding first
// would give -4.5 and end at -3. Swapped limits {-2, -3} still clamp -5 to the nearer end, -3.
INSTANTIATE_TEST_SUITE_P(
    Corners, EdgeSnapperTest,
    ::testing::Values(SnapCase{"TopLeftFree", {0.f, 1.f}, {}, {}, {}, {-5.f, 8.889f}},
                      SnapCase{"BottomRightPadded", {1.f, 0.f}, {}, {}, {-0.5f, 0.25f}, {4.5f, -8.639f}},
                      SnapCase{"XClampedToTheRange", {0.f, 1.f}, {-3.f, -2.f}, {}, {0.5f, 0.f}, {-2.5f, 8.889f}},
                      SnapCase{"XInsideTheRange", {0.5f, 1.f}, {-3.f, 2.f}, {}, {}, {0.f, 8.889f}},
                      SnapCase{"YClamped", {0.f, 1.f}, {}, {0.f, 6.f}, {}, {-5.f, 6.f}},
                      SnapCase{"SwappedEndsStillARange", {0.f, 1.f}, {-2.f, -3.f}, {}, {}, {-3.f, 8.889f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EdgeSnapperFollowTest, FollowsTheCameraEveryFrame) {
    eng::Engine engine{vbtest::Fonts()};
    eng::Node* node = engine.CreateNode("snapped");
    node->AddComponent<EdgeSnapper>();
    engine.Step(1.f / 60.f);
    // The camera moves only after the snapper has run once, so placing the node on the first frame
    // alone would fail. With default fields it sits at the top left: -5 + 1 = -4 and 8.889 + 2 =
    // 10.889.
    engine.camera().position = {1.f, 2.f};
    engine.Step(1.f / 60.f);
    EXPECT_NEAR(node->WorldPosition().x, -4.f, kTolerance);
    EXPECT_NEAR(node->WorldPosition().y, 10.889f, kTolerance);
}

}  // namespace

/*
 * Checks three components that act on the node they are attached to: one swings its scale, one
 * makes a button ignore taps on clear parts of its image, and one destroys the node after a set
 * life. The tests configure a node, step the engine and read the result from the node, the UI
 * system or the engine's lookup by id. Starting values must be in place before the first step,
 * since that is when the components read them.
 */
#include "TestFonts.h"
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/input/UiSystem.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "fx/AlphaButton.h"
#include "fx/AnimationAutoDestroy.h"
#include "fx/SineScaler.h"

namespace {
constexpr float kDt = 1.f / 60.f;

TEST(SineScalerTest, ScaleSwingsAroundTheFirstFramesScaleInGameTime) {
    eng::Engine engine{vbtest::Fonts()};
    eng::Node* n = engine.CreateNode("title");
    n->localScale = {2.f, 3.f};
    auto* scaler = n->AddComponent<SineScaler>();
    scaler->scaleRange = {0.1f, 0.2f};
    for (int i = 0; i < 20; ++i) engine.Step(kDt);
    // The wave is taken from the engine's clock, not from a count of frames. At 1/3 s the angle is
    // 4 radians and the sine about -0.757, so x is near 2 - 0.076 = 1.924.
    const auto wave = static_cast<float>(std::sin(engine.clock().time * 12.0));
    EXPECT_NEAR(n->localScale.x, 2.f + 0.1f * wave, 1e-5f);
    EXPECT_NEAR(n->localScale.y, 3.f + 0.2f * wave, 1e-5f);

    engine.SetTimeScale(0.f);
    // An exact comparison is fair here: with the game time standing still the sine gets the same
    // input each frame.
    const eng::Vec2 held = n->localScale;
    for (int i = 0; i < 20; ++i) engine.Step(kDt);
    EXPECT_EQ(n->localScale, held) << "paused, it holds its breath";
}

// A rounded button face over a plain one: with the threshold its clear
// corners let the tap through to the face below.
TEST(AlphaButtonTest, TapsOnTheClearCornersOfARoundedFacePassThrough) {
    eng::Engine engine{vbtest::Fonts()};
    eng::Node* canvas = engine.CreateNode("canvas");
    canvas->AddComponent<eng::Canvas>();
    auto face = [&](const char* name, float radius) {
        eng::Node* n = engine.CreateNode(name, canvas);
        n->AddComponent<eng::RectTransform>()->sizeDelta = {400.f, 200.f};
        n->AddComponent<eng::Image>()->cornerRadius = radius;
        return n->AddComponent<eng::Button>();
    };
    eng::Button* below = face("below", 0.f);
    // Made after the plain face, so it wins where both would take the tap.
    eng::Button* round = face("round", 100.f);
    // A 400 by 200 box around the centre spans x 340 to 740 and y 860 to 1060. With radius 100 the
    // left side is an arc around (440, 960). The corner point is about 134 away from that, outside
    // the arc, and the edge point is 95 away, inside it.
    const eng::Vec2 centre{540.f, 960.f}, corner{345.f, 865.f}, edge{345.f, 960.f};
    eng::UiSystem& ui = engine.ui();
    engine.Step(0.f);
    EXPECT_EQ(ui.ButtonAt(engine, corner), round) << "without AlphaButton the whole box takes taps";

    round->node().AddComponent<AlphaButton>();
    engine.Step(kDt);
    EXPECT_FLOAT_EQ(round->node().GetComponent<eng::Image>()->alphaHitThreshold, 0.1f);
    EXPECT_EQ(ui.ButtonAt(engine, centre), round);
    EXPECT_EQ(ui.ButtonAt(engine, corner), below);
    EXPECT_EQ(ui.ButtonAt(engine, edge), round) << "the middle of the rounded side is still the face";
}

TEST(AnimationAutoDestroyTest, TheObjectGoesWhenItsClipAndTheDelayHavePlayed) {
    struct Case {
        bool withAnimator;
        float delay;
        float expectedLife;
    };
    // The life is the clip's length plus the delay, 0.5 + 0.25 = 0.75; without an animator only
    // the delay counts.
    for (const Case c : {Case{true, 0.f, 0.5f}, Case{true, 0.25f, 0.75f}, Case{false, 0.25f, 0.25f}}) {
        SCOPED_TRACE(c.expectedLife);
        eng::Engine engine{vbtest::Fonts()};
        eng::Node* n = engine.CreateNode("burst");
        if (c.withAnimator) {
            auto* animator = n->AddComponent<eng::Animator>();
            animator->AddClip("Play", {}, 0.5f);
            animator->SetTrigger("Play");
        }
        n->AddComponent<AnimationAutoDestroy>()->delay = c.delay;
        // The id is kept because the node pointer must not be used once the node is destroyed;
        // Find then returns nothing, which ends the loop below. The limit of 2 s ends it if the
        // node never goes.
        const eng::NodeId id = n->Id();
        engine.Step(kDt);  // the first frame reads the clip
        const double born = engine.clock().time;
        while (engine.Find(id) && engine.clock().time - born < 2.0) engine.Step(kDt);
        // The node can only go on a whole frame, so the measured life may be off by about one.
        EXPECT_NEAR(engine.clock().time - born, c.expectedLife, kDt * 1.5);
    }
}

}  // namespace

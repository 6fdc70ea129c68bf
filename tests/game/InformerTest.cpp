/*
 * Checks the banner that shows one short message at a time: it flies from an enter point to a
 * target, holds, then leaves for an exit point while its text and background fade. The fixture
 * wires the banner to its labels, image and sound and runs one frame, so tests start with it
 * hidden. They then call Show, let a stretch of game time pass and read position, opacity and
 * IsShowing. A message lasts halfDuration in, centerDelay held and halfDuration out, and the
 * sample times are chosen from those.
 */
#include "TestFonts.h"
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/Synth.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "game/Informer.h"

namespace {

constexpr float kDt = 1.f / 60.f;
constexpr eng::Vec2 kEnter{0.f, -100.f};
constexpr eng::Vec2 kTarget{0.f, 0.f};
constexpr eng::Vec2 kExit{0.f, 100.f};

class InformerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The null device lets the sound play without audio hardware.
        engine.audio().SetDevice(std::make_unique<eng::NullAudioDevice>());
        eng::Tone tone;
        tone.duration = 0.2f;
        sound = &engine.audio().AddClip(eng::Synth(0.2f).Add(tone).ToClip("informer"));

        eng::Node* node = engine.CreateNode("Informer");
        informer = node->AddComponent<Informer>();
        source = node->AddComponent<eng::AudioSource>();
        informer->informerSound = sound;
        informer->enterPoint = kEnter;
        informer->targetPoint = kTarget;
        informer->exitPoint = kExit;
        background = engine.CreateNode("background", node)->AddComponent<eng::Image>();
        label = engine.CreateNode("text", node)->AddComponent<eng::Label>();
        informer->background = background;
        informer->textField = label;
        // The fields above must be set before this first frame, in which the banner hides its
        // parts.
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    // Turns seconds into the nearest whole number of frames; 0.25 s becomes 15.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    [[nodiscard]] eng::Vec2 Position() const { return informer->node().localPosition; }
    [[nodiscard]] eng::Vec2 Scale() const { return informer->node().localScale; }

    eng::Engine engine{vbtest::Fonts()};
    // These point at objects that live in the engine and are not owned here. Googletest builds a
    // new fixture for each test, so they are never shared.
    Informer* informer = nullptr;
    eng::AudioSource* source = nullptr;
    const eng::AudioClip* sound = nullptr;
    eng::Image* background = nullptr;
    eng::Label* label = nullptr;
};

TEST_F(InformerTest, FirstFrameHidesTheBannerAndText) {
    EXPECT_FLOAT_EQ(background->color.a, 0.f);
    EXPECT_FLOAT_EQ(label->color.a, 0.f);
    EXPECT_FALSE(informer->IsShowing());
}

TEST_F(InformerTest, AMessageFliesInHoldsAndLeavesOverElevenSecondsByDefault) {
    // The defaults amount to 5 s in, 1 s held and 5 s out. Text and sound start inside the call
    // itself, before any frame has run.
    informer->Show("Fill rows of blocks!", InformerColor::Green);
    EXPECT_TRUE(informer->IsShowing());
    EXPECT_EQ(label->text, "Fill rows of blocks!");
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    // One frame in, the banner has barely left the enter point and is nearly transparent.
    EXPECT_LT(Position().y, kEnter.y + 20.f);
    EXPECT_LT(label->color.a, 0.2f);

    Seconds(5.f);  // the entry is over
    EXPECT_NEAR(Position().y, kTarget.y, 1e-3f);
    EXPECT_NEAR(label->color.a, 1.f, 1e-3f);
    EXPECT_NEAR(background->color.a, 1.f, 1e-3f);
    Seconds(0.9f);  // still holding
    EXPECT_NEAR(Position().y, kTarget.y, 1e-3f);
    EXPECT_NEAR(label->color.a, 1.f, 1e-3f);

    Seconds(5.f);  // 10.9 s: on the way out
    EXPECT_TRUE(informer->IsShowing());
    EXPECT_GT(Position().y, kTarget.y);
    Seconds(0.2f);  // 11.1 s
    EXPECT_FALSE(informer->IsShowing());
    EXPECT_NEAR(Position().y, kExit.y, 1e-3f);
    EXPECT_NEAR(label->color.a, 0.f, 1e-3f);
    EXPECT_NEAR(background->color.a, 0.f, 1e-3f);
}

TEST_F(InformerTest, TheMessageTakesTheColourOfItsKind) {
    struct Case {
        InformerColor color;
        eng::Color expected;
    };
    const Case cases[] = {{InformerColor::Yellow, eng::Color::Rgb255(245, 203, 39)},
                          {InformerColor::Green, eng::Color::Rgb255(108, 216, 58)}};
    // Shortens the whole show to 0.5 s. The check at 0.25 s falls in the hold, between 0.2 and 0.3
    // s, where the opacity is full.
    informer->halfDuration = 0.2f;
    informer->centerDelay = 0.1f;
    for (const Case& c : cases) {
        informer->Show("hint", c.color);
        Seconds(0.25f);
        EXPECT_NEAR(label->color.r, c.expected.r, 1e-4f);
        EXPECT_NEAR(label->color.g, c.expected.g, 1e-4f);
        EXPECT_NEAR(label->color.b, c.expected.b, 1e-4f);
        EXPECT_NEAR(label->color.a, 1.f, 1e-4f);
        Seconds(0.4f);
        // An assertion that stops the test, because a Show for the next colour would be dropped
        // while this message is still up.
        ASSERT_FALSE(informer->IsShowing());
    }
}

TEST_F(InformerTest, AMessageAskedForWhileAnotherShowsIsDroppedNotQueued) {
    informer->halfDuration = 0.5f;
    informer->centerDelay = 0.5f;
    informer->Show("first", InformerColor::Yellow);
    // The hold runs from 0.5 to 1.0 s, so the second message arrives while the first is at the
    // target. One more second passes the end at 1.5 s.
    Seconds(0.7f);
    informer->Show("second", InformerColor::Green);
    EXPECT_EQ(label->text, "first");
    EXPECT_NEAR(Position().y, kTarget.y, 1e-3f);  // the first one holds on
    Seconds(1.f);
    EXPECT_FALSE(informer->IsShowing());
    Seconds(2.f);  // and the dropped one never comes
    EXPECT_EQ(label->text, "first");
    EXPECT_FLOAT_EQ(label->color.a, 0.f);

    informer->Show("third", InformerColor::Green);  // once the first has gone, a new one shows
    EXPECT_EQ(label->text, "third");
    EXPECT_TRUE(informer->IsShowing());
}

TEST_F(InformerTest, PauseHoldsTheMessageAndResetRemovesItForGood) {
    informer->halfDuration = 0.5f;
    informer->centerDelay = 0.5f;
    informer->Show("hint", InformerColor::Yellow);
    // Halfway through the entry, so the banner is between two points and any movement would show.
    Seconds(0.25f);
    const eng::Vec2 heldAt = Position();
    engine.SetTimeScale(0.f);
    Seconds(1.f);
    EXPECT_EQ(Position(), heldAt);
    EXPECT_TRUE(informer->IsShowing());

    // Reset has to work at once, with the time scale still 0: no frame runs between it and the
    // checks.
    informer->Reset();  // the game field pauses
    EXPECT_FALSE(informer->IsShowing());
    EXPECT_FLOAT_EQ(label->color.a, 0.f);
    EXPECT_FLOAT_EQ(background->color.a, 0.f);
    engine.SetTimeScale(1.f);
    // Longer than the 1.25 s that were left of the message, so an animation that survived the
    // reset would move the banner or bring its colours back.
    Seconds(2.f);
    EXPECT_EQ(Position(), heldAt);
    EXPECT_FLOAT_EQ(label->color.a, 0.f);
    EXPECT_FLOAT_EQ(background->color.a, 0.f);
}

TEST_F(InformerTest, ScalesFromFadeScaleUnlessItIsZero) {
    informer->halfDuration = 0.5f;
    informer->centerDelay = 0.2f;
    // A zero fadeScale means no scaling, not shrinking to nothing.
    informer->fadeScale = {};
    informer->Show("steady", InformerColor::Yellow);
    // 80 frames are about 1.33 s and cover the whole 1.2 s message, so the scale is checked on the
    // way in, held and on the way out.
    for (int i = 0; i < 80; ++i) {
        Frames(1);
        ASSERT_EQ(Scale(), (eng::Vec2{1.f, 1.f})) << "frame " << i;
    }
    ASSERT_FALSE(informer->IsShowing());

    informer->fadeScale = {0.5f, 0.5f};
    informer->Show("growing", InformerColor::Yellow);
    // The starting scale is applied by Show itself, before the next frame; it then grows to 1 at
    // the target and returns to 0.5 on the way out.
    EXPECT_EQ(Scale(), (eng::Vec2{0.5f, 0.5f}));
    Seconds(0.5f);
    EXPECT_NEAR(Scale().x, 1.f, 1e-3f);
    Seconds(0.7f);
    EXPECT_NEAR(Scale().x, 0.5f, 1e-3f);
}

}  // namespace

/*
 * Drives a RoundCounter through simulated frames of 1/60 s and checks its label, its node, its
 * sound source and its completion callback. The fixture builds a scene with one node; Start begins
 * a count, Run steps the engine, and Note records the label whenever it changes while the node is
 * active. The tests compare the recorded texts, the number of callbacks and the clock with 0.8 s
 * per number. Start has to come before Run, because it takes the starting time and records the
 * first number before a frame has passed.
 */
#include "TestFonts.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/Synth.h"
#include "engine/anim/Tween.h"
#include "engine/render/Label.h"
#include "game/RoundCounter.h"

namespace {

constexpr float kDt = 1.f / 60.f;
// 0.3 s in, 0.2 s hold, 0.3 s out: 0.8 s per number.
constexpr float kHalf = 0.3f;
constexpr float kHold = 0.2f;
constexpr float kPerNumber = 2.f * kHalf + kHold;

class RoundCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.audio().SetDevice(std::make_unique<eng::NullAudioDevice>());
        eng::Tone tone;
        tone.duration = 0.1f;
        const eng::AudioClip& sound = engine.audio().AddClip(eng::Synth(0.1f).Add(tone).ToClip("counter"));

        // The lambda fills the fixture's pointers when the scene loads, so counter, label and
        // source are null until LoadSceneNow below has run.
        engine.RegisterScene("Count", [this, &sound](eng::Engine& e) {
            eng::Node* node = e.CreateNode("RoundCounter");
            label = node->AddComponent<eng::Label>();
            source = node->AddComponent<eng::AudioSource>();
            counter = node->AddComponent<RoundCounter>();
            counter->counterSound = &sound;
            counter->halfDuration = kHalf;
            counter->centerDelay = kHold;
            counter->enterPoint = {0.f, -100.f};
            counter->targetPoint = {0.f, 0.f};
            counter->exitPoint = {0.f, 100.f};
            counter->fadeScale = {0.5f, 0.5f};
        });
        engine.LoadSceneNow("Count");
        Frames(1);
    }
    // Starts a count and runs it for `seconds`, noting every number shown and
    // when the callback ran.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so 2.35 s gives 141 frames. Plain
        // truncation could lose a frame to float error.
        const int frames = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine.Step(kDt);
            Note();
        }
    }
    void Note() {
        // The many frames of one number leave a single entry, since a text is added only when it
        // differs from the last. The active check keeps out the text still on a hidden label.
        if (counter->node().ActiveSelf() && (shown.empty() || shown.back() != label->text)) shown.push_back(label->text);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    void Start() {
        // The clock and the active state are sampled inside the callback, because Run steps on
        // afterwards and the node may be hidden by the time a test looks.
        counter->StartCount([this] {
            ++completions;
            completedAt = engine.clock().time;
            activeInCallback = counter->node().ActiveSelf();
        });
        startedAt = engine.clock().time;
        Note();
    }

    eng::Engine engine{vbtest::Fonts()};
    // These three pointers are borrowed from the scene's node; the fixture never deletes them.
    RoundCounter* counter = nullptr;
    eng::Label* label = nullptr;
    eng::AudioSource* source = nullptr;
    std::vector<std::string> shown;
    int completions = 0;
    double startedAt = 0.0;
    double completedAt = 0.0;
    bool activeInCallback = false;
};

TEST_F(RoundCounterTest, HiddenUntilACountStarts) { EXPECT_FALSE(counter->node().ActiveSelf()); }

TEST_F(RoundCounterTest, CountsDownEachNumberThenCallsBackAndHides) {
    struct Case {
        int countFrom;
        std::vector<std::string> numbers;
    };
    // Both cases use the same counter, so the second also shows that a finished count can be
    // started again.
    const Case cases[] = {{3, {"3", "2", "1"}}, {1, {"1"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.countFrom));
        shown.clear();
        completions = 0;
        counter->countFrom = c.countFrom;
        Start();
        EXPECT_TRUE(counter->node().ActiveSelf());
        EXPECT_TRUE(source->isPlaying());
        // From 3 the total is 2.4 s: the first run stops at 2.35 s, just before the callback is
        // due, and the next goes on to 2.45 s, just past it.
        const float total = static_cast<float>(c.countFrom) * kPerNumber;
        Run(total - 0.05f);
        EXPECT_EQ(completions, 0);
        Run(0.1f);
        EXPECT_EQ(completions, 1);
        EXPECT_NEAR(completedAt - startedAt, total, 2.0 * kDt);
        EXPECT_TRUE(activeInCallback);  // hidden only after the callback
        EXPECT_FALSE(counter->node().ActiveSelf());
        EXPECT_EQ(shown, c.numbers);
        Run(1.f);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(RoundCounterTest, EachNumberGrowsAndFadesInOnItsWayToTheTarget) {
    counter->fadeScale = {};
    Start();
    EXPECT_EQ(counter->node().localScale, (eng::Vec2{0.f, 0.f}));  // from nothing
    EXPECT_FLOAT_EQ(label->color.a, 0.f);
    Run(kHalf);
    EXPECT_NEAR(counter->node().localScale.x, 1.f, 1e-3f);
    EXPECT_NEAR(counter->node().localPosition.y, 0.f, 1e-3f);
    EXPECT_NEAR(label->color.a, 1.f, 1e-3f);
    // This adds 31 frames to the 18 already run. Frame 49 is one past the 48 that a number takes,
    // so "2" has barely left the entry at y -100.
    Run(kHold + kHalf + kDt);  // the next number starts over at the entry
    EXPECT_EQ(label->text, "2");
    EXPECT_LT(counter->node().localScale.x, 0.1f);
    EXPECT_LT(counter->node().localPosition.y, -90.f);
}

TEST_F(RoundCounterTest, StartCountWhileCountingDoesNotRestartIt) {
    Start();
    // The second number is up from 0.8 s to 1.6 s, so the repeated StartCount comes in the middle
    // of "2".
    Run(1.f);
    int secondCalls = 0;
    counter->StartCount([&secondCalls] { ++secondCalls; });
    EXPECT_EQ(label->text, "2");
    Run(3.f * kPerNumber - 1.f + 0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
}

TEST_F(RoundCounterTest, PauseHoldsTheCount) {
    Start();
    Run(0.5f);
    const eng::Vec2 heldAt = counter->node().localPosition;
    engine.SetTimeScale(0.f);
    // Five seconds is longer than the whole 2.4 s count, so a count that ignored the time scale
    // would have finished here.
    Run(5.f);
    EXPECT_EQ(counter->node().localPosition, heldAt);
    EXPECT_EQ(completions, 0);
    engine.SetTimeScale(1.f);
    Run(3.f * kPerNumber - 0.5f + 0.1f);
    EXPECT_EQ(completions, 1);
}

TEST_F(RoundCounterTest, ResetStopsEveryTweenOfTheAppAndHides) {
    eng::Node* other = engine.CreateNode("score");
    float gameTimeValue = 0.f;
    float realTimeValue = 0.f;
    // One tween belongs to a node and follows game time, the other has no node and ignores the
    // time scale. Each lasts 2 s, so both are still under way at the reset and would visibly move
    // on in the 3 s after it.
    eng::Tween::Value(other, 0.f, 1.f, 2.f, [&](float v) { gameTimeValue = v; });
    eng::Tween::Value(0.f, 1.f, 2.f, [&](float v) { realTimeValue = v; }).SetIgnoreTimeScale(true);
    Start();
    Run(0.5f);
    counter->Reset();
    EXPECT_FALSE(counter->node().ActiveSelf());
    const float gameHeld = gameTimeValue;
    const float realHeld = realTimeValue;
    Run(3.f);
    EXPECT_FLOAT_EQ(gameTimeValue, gameHeld);
    EXPECT_FLOAT_EQ(realTimeValue, realHeld);
    EXPECT_EQ(completions, 0);

    // A new count starts over from the first number.
    shown.clear();
    Start();
    Run(3.f * kPerNumber + 0.1f);
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(completions, 1);
}

}  // namespace

/*
 * Checks a stream of rectangles that drift along lanes and twinkle, and the opacity component that
 * each of them carries. The first frame fills the stream; after that each physics step moves the
 * rectangles, retires those that have gone too far into a pool and, at intervals, takes a newborn
 * from the pool or makes one. Fields that shape the first fill must therefore be set before the
 * first step. The random seed is fixed, so lanes, sizes and pauses repeat from run to run.
 */
#include "TestFonts.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/anim/TweenSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "fx/AlphaChanger.h"
#include "fx/FlyingRects.h"

namespace {

// Steps the engine one physics step per frame.
class FlyingRectsTest : public ::testing::Test {
protected:
    // One frame of this length runs one physics step, which lets the tests count steps instead of
    // seconds.
    static constexpr float kStep = 0.02f;
    eng::Engine engine{vbtest::Fonts()};

    FlyingRectsTest() { eng::Random::Seed(3); }

    // Returns a stream already filled with the default settings. Tests that need other settings
    // for the first fill add the component themselves and step afterwards.
    FlyingRects& Stream() {
        FlyingRects* stream = engine.CreateNode("FlyingRects")->AddComponent<FlyingRects>();
        engine.Step(0.f);  // the first frame: prewarm
        return *stream;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kStep);
    }
    // Positions come in list order, which is not sorted by distance once newborns join the end.
    static std::vector<float> Xs(const FlyingRects& s) {
        std::vector<float> xs;
        for (const auto& r : s.flyingRects) xs.push_back(r.object->localPosition.x);
        return xs;
    }
    // Lanes lie biasY apart, so dividing gives the lane index; rounding removes the float error
    // that a plain cast would turn into the lane below.
    static int Lane(const FlyingRects& s, const AlphaChanger& rect) {
        return static_cast<int>(std::lround(rect.node().localPosition.y / s.biasY));
    }
};

TEST_F(FlyingRectsTest, PrewarmFillsTheLanesAtTheSpacingOfTwoBirths) {
    const FlyingRects& s = Stream();
    EXPECT_NEAR(s.Spacing(), 0.075f, 1e-6f);
    // The fill puts rectangles at multiples of 0.075 from 0 on: the 134th is at 133 * 0.075 =
    // 9.975, and one more would be at 10.05, beyond maxDist.
    ASSERT_EQ(s.flyingRects.size(), 134u);
    EXPECT_TRUE(s.pool.empty());
    const std::vector<float> xs = Xs(s);
    EXPECT_FLOAT_EQ(xs.front(), 0.f);
    EXPECT_NEAR(xs.back(), 9.975f, 1e-4f) << "just under maxDist";

    int previousLane = 0;  // the lane index starts at 0, so the first is never 0
    std::set<float> scales;
    for (const FlyingRect& entry : s.flyingRects) {
        const AlphaChanger& rect = *entry.Get();
        const int lane = Lane(s, rect);
        EXPECT_NE(lane, previousLane) << "two rectangles in a row never share a lane";
        EXPECT_GE(lane, 0);
        EXPECT_LT(lane, s.linesCount);
        previousLane = lane;
        // Rounded to one decimal so that the values compare equal to the literals in the set
        // below.
        scales.insert(std::round(rect.node().localScale.x * 10.f) / 10.f);
        EXPECT_TRUE(rect.isPlaying) << "every rectangle twinkles from the start";
    }
    EXPECT_EQ(scales, (std::set<float>{0.4f, 0.6f}));
}

// The interval is baseDelay / multiplier rounded up to whole steps; the
// distance between two births is the same at every level within a step.
TEST_F(FlyingRectsTest, BirthsComeEveryIntervalRoundedUpToWholeSteps) {
    struct Case {
        int level;
        int stepsBetweenBirths;
        float spacing;
    };
    // Speed is distance per step, 0.075 / 25 = 0.003 at level 0. Level 5 moves 0.0045 a step for
    // 17 steps, 0.0765; level 10 moves 0.006 for 13 steps, 0.078.
    for (const Case c : {Case{0, 25, 0.075f}, Case{5, 17, 0.0765f}, Case{10, 13, 0.078f}}) {
        SCOPED_TRACE(c.level);
        // A new engine for each case keeps the time already passed towards a birth from leaking
        // into the next one.
        eng::Engine local{vbtest::Fonts()};
        auto* s = local.CreateNode("FlyingRects")->AddComponent<FlyingRects>();
        local.Step(0.f);
        s->speedMultiplier = 1.f + static_cast<float>(c.level) * 0.1f;
        std::vector<int> births;
        for (int step = 1; step <= 80; ++step) {
            local.Step(kStep);
            // The timer is back at exactly 0 only in a step that made a birth, so it serves as the
            // birth signal.
            if (s->passedTime != 0.f) continue;
            births.push_back(step);
            EXPECT_NEAR(s->flyingRects.back().object->localPosition.x, s->baseSpeed * s->speedMultiplier, 1e-6f)
                << "a newborn joins the end of the list and moves in its first step";
        }
        ASSERT_GE(births.size(), 3u);
        EXPECT_EQ(births[0], c.stepsBetweenBirths);
        EXPECT_EQ(births[1] - births[0], c.stepsBetweenBirths);
        const float spacing = s->baseSpeed * s->speedMultiplier * static_cast<float>(c.stepsBetweenBirths);
        EXPECT_NEAR(spacing, c.spacing, 1e-5f);
    }
}

TEST_F(FlyingRectsTest, ARectangleRetiresOnlyOnceItIsBeyondMaxDist) {
    // Exact binary steps, one rectangle and no births: x goes 0.25, 0.5, ...
    auto* s = engine.CreateNode("FlyingRects")->AddComponent<FlyingRects>();
    // Set before the first step, because the fill already uses them. The huge delay makes the
    // spacing far larger than maxDist, so only the rectangle at 0 is made.
    s->baseSpeed = 0.25f;
    s->baseDelay = 1e6f;
    s->maxDist = 1;
    engine.Step(0.f);
    ASSERT_EQ(s->flyingRects.size(), 1u);
    // The pointer stays usable after retirement, since the object is pooled and not destroyed.
    const AlphaChanger* rect = s->flyingRects.front().Get();
    Steps(4);
    EXPECT_FLOAT_EQ(rect->node().localPosition.x, 1.f);
    EXPECT_EQ(s->flyingRects.size(), 1u) << "exactly maxDist stays";
    // The fifth step takes x to 1.25, past maxDist.
    Steps(1);
    EXPECT_TRUE(s->flyingRects.empty());
    ASSERT_EQ(s->pool.size(), 1u);
    EXPECT_FALSE(rect->node().ActiveSelf());
    EXPECT_FALSE(rect->isPlaying) << "a retired twinkle is stopped, so its next life twinkles again";
}

TEST_F(FlyingRectsTest, ThePoolHandsBackTheOldestFirstAndReleaseIgnoresOthers) {
    FlyingRects& s = Stream();
    AlphaChanger* first = s.flyingRects[0].Get();
    AlphaChanger* second = s.flyingRects[1].Get();
    s.releaseFlyingRect(first);
    s.releaseFlyingRect(second);
    s.releaseFlyingRect(first);  // already pooled: nothing happens
    s.releaseFlyingRect(nullptr);
    ASSERT_EQ(s.pool.size(), 2u);
    EXPECT_EQ(s.flyingRects.size(), 132u);
    // The pool works as a queue: what was released first comes out first, active again and back at
    // x = 0.
    EXPECT_EQ(s.generateFlyingRect(), first);
    EXPECT_EQ(s.generateFlyingRect(), second);
    EXPECT_TRUE(first->node().ActiveSelf());
    EXPECT_FLOAT_EQ(first->node().localPosition.x, 0.f);
    EXPECT_EQ(s.CreatedCount(), 134u) << "no object was made while the pool had one";
}

// The count settles near maxDist / spacing + 1 at every speed.
TEST_F(FlyingRectsTest, TheObjectCountStaysBoundedAtTopSpeed) {
    FlyingRects& s = Stream();
    s.speedMultiplier = 2.f;
    // At 0.006 a step, 3000 steps cover 18 units, well over the 10 needed to cross the stream.
    Steps(3000);  // one minute: every rectangle of the prewarm has been retired
    const std::size_t settled = s.CreatedCount();
    Steps(3000);
    EXPECT_EQ(s.CreatedCount(), settled);
    EXPECT_LE(settled, 136u);
    const std::vector<float> xs = Xs(s);
    EXPECT_LE(*std::max_element(xs.begin(), xs.end()), 10.f);
    EXPECT_GE(*std::min_element(xs.begin(), xs.end()), 0.f);
}

TEST_F(FlyingRectsTest, AtTimeScaleZeroNothingMovesOrTwinkles) {
    FlyingRects& s = Stream();
    // After 1.8 s some twinkles are likely to be under way, so the snapshot covers changing
    // opacities as well as moving positions.
    Steps(90);
    engine.SetTimeScale(0.f);
    engine.Step(kStep);
    // Positions first, then opacities, in one list, so a single comparison covers both.
    auto snapshot = [&] {
        std::vector<float> values = Xs(s);
        for (const auto& r : s.flyingRects) values.push_back(r.object->GetComponent<eng::SpriteRenderer>()->color.a);
        return values;
    };
    const std::vector<float> before = snapshot();
    Steps(120);
    EXPECT_EQ(snapshot(), before);
    engine.SetTimeScale(1.f);
    Steps(10);
    EXPECT_NE(snapshot(), before);
}

TEST(AlphaChangerTest, ATwinkleRisesThenFallsAndAnotherCallWhilePlayingIsIgnored) {
    eng::Engine engine{vbtest::Fonts()};
    eng::Random::Seed(5);
    eng::Node* n = engine.CreateNode("rect");
    auto* sprite = n->AddComponent<eng::SpriteRenderer>();
    sprite->color = eng::Color{0.2f, 0.4f, 0.6f, 1.f};
    auto* twinkle = n->AddComponent<AlphaChanger>();
    engine.Step(0.f);
    EXPECT_GE(sprite->color.a, twinkle->maxAlpha.x);
    EXPECT_LE(sprite->color.a, twinkle->maxAlpha.y);

    twinkle->playAlpha();
    ASSERT_TRUE(twinkle->isPlaying);
    // The running tweens are counted after the first call; an unchanged count shows that the
    // second call was ignored while isPlaying was set.
    const std::size_t tweens = engine.tweens().RunningCount();
    twinkle->playAlpha();
    EXPECT_EQ(engine.tweens().RunningCount(), tweens) << "a second call starts nothing";

    // At most 2 s of pause, then 0.5 s up and 0.5 s down.
    float lowest = 1.f;
    // 186 frames are 3.1 s, a little over the longest twinkle of 3 s, so the loop ends even if
    // isPlaying never clears.
    for (int i = 0; i < 60 * 3 + 6 && twinkle->isPlaying; ++i) {
        engine.Step(1.f / 60.f);
        lowest = std::min(lowest, sprite->color.a);
    }
    EXPECT_FALSE(twinkle->isPlaying);
    EXPECT_GE(sprite->color.a, twinkle->minAlpha.x - 1e-4f);
    EXPECT_LE(sprite->color.a, twinkle->minAlpha.y + 1e-4f);
    EXPECT_FLOAT_EQ(sprite->color.r, 0.2f) << "only the opacity changes";
    EXPECT_FLOAT_EQ(sprite->color.b, 0.6f);
}

}  // namespace

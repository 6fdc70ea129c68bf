#include "TestFonts.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "fx/Cloud.h"
#include "fx/CloudsController.h"

namespace {

// The default camera sees x from -5 to 5. Clouds are 2 units wide.
class CloudsTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;
    static constexpr float kWidth = 2.f;
    eng::Engine engine{vbtest::Fonts()};
    CloudsController* controller = nullptr;

    CloudsTest() { eng::Random::Seed(9); }

    // Clouds at these x; speeds and gaps fixed by one-value ranges.
    void Build(const std::vector<float>& xs, float speed = -1.f, float gap = 0.5f) {
        eng::Node* root = engine.CreateNode("clouds");
        controller = root->AddComponent<CloudsController>();
        controller->minSpeed = controller->maxSpeed = speed;
        controller->minGap = controller->maxGap = gap;
        for (float x : xs) {
            eng::Node* n = root->CreateChild("cloud");
            n->AddComponent<eng::SpriteRenderer>()->size = {kWidth, 1.f};
            n->localPosition = {x, 2.f};
            controller->clouds.emplace_back(n->AddComponent<Cloud>());
        }
    }
    [[nodiscard]] Cloud& At(std::size_t i) const { return *controller->clouds[i]; }
    [[nodiscard]] long ActiveCount() const {
        const std::vector<bool> active = Active();
        return std::count(active.begin(), active.end(), true);
    }
    [[nodiscard]] std::vector<bool> Active() const {
        std::vector<bool> out;
        for (const auto& c : controller->clouds) out.push_back(c->node().ActiveSelf());
        return out;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
};

TEST_F(CloudsTest, FirstFrameDrawsSpeedsAndGapsAndParksCloudsRightOfTheView) {
    eng::Node* root = engine.CreateNode("clouds");
    controller = root->AddComponent<CloudsController>();
    controller->minSpeed = -0.5f;
    controller->maxSpeed = -0.2f;
    controller->minGap = 1.f;
    controller->maxGap = 3.f;
    for (float x : {0.f, 4.9f, 5.1f, 50.f}) {
        eng::Node* n = root->CreateChild("cloud");
        n->AddComponent<eng::SpriteRenderer>()->size = {kWidth, 1.f};
        n->localPosition = {x, 0.f};
        controller->clouds.emplace_back(n->AddComponent<Cloud>());
    }
    engine.Step(0.f);
    EXPECT_EQ(Active(), (std::vector<bool>{true, true, false, false}));
    EXPECT_NEAR(controller->viewportBounds.x, -5.f, 1e-4f);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_GE(At(i).speed, -0.5f);
        EXPECT_LE(At(i).speed, -0.2f);
        EXPECT_GE(At(i).gap, 1.f);
        EXPECT_LE(At(i).gap, 3.f);
    }
}

TEST_F(CloudsTest, CloudsEnterOneAtATimeOnceTheRightEdgeIsFree) {
    Build({100.f, 100.f, 100.f});
    engine.Step(0.f);  // all parked; the first frame's walk finds the edge free
    EXPECT_EQ(ActiveCount(), 1) << "exactly one enters";
    std::size_t entered = 0;
    while (!At(entered).node().ActiveSelf()) ++entered;
    EXPECT_FLOAT_EQ(At(entered).node().localPosition.x, 5.f + kWidth * 0.5f + 0.5f);

    // At 1 unit a second it takes the gap (0.5 s) and its width (2 s) to be
    // fully in; only then may the next one follow.
    Frames(140);
    EXPECT_EQ(ActiveCount(), 1);
    Frames(20);
    EXPECT_EQ(ActiveCount(), 2);
}

TEST_F(CloudsTest, ACloudLeavesOnTheLeftAndComesBackWithANewGap) {
    Build({-3.9f, 0.f}, -1.f);
    engine.Step(0.f);
    controller->minGap = controller->maxGap = 1.75f;  // the gap it will draw on leaving
    // It has left once x < -5 - 1, after 2.1 s; the edge is free, so in the
    // same frame it is the one inactive cloud chosen to come back in.
    int frames = 0;
    while (At(0).node().localPosition.x < 0.f && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 126, 1) << "x -3.9 - 2.1 reaches -6";
    EXPECT_TRUE(At(0).node().ActiveSelf());
    EXPECT_FLOAT_EQ(At(0).gap, 1.75f);
    EXPECT_FLOAT_EQ(At(0).node().localPosition.x, 5.f + 1.f + 1.75f);
    EXPECT_FLOAT_EQ(At(0).node().localPosition.y, 2.f) << "its height is kept";
}

TEST_F(CloudsTest, WithEveryCloudActiveAndTheEdgeFreeNothingEnters) {
    Build({-2.f, 0.f, 2.f}, -0.1f);
    engine.Step(0.f);
    Frames(30);
    EXPECT_EQ(Active(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(controller->getRandomInactiveCloud(), nullptr);
}

TEST_F(CloudsTest, EitherOfTwoInactiveCloudsCanBeChosen) {
    Build({4.5f, 100.f, 100.f});  // the first holds the right edge
    engine.Step(0.f);
    ASSERT_EQ(Active(), (std::vector<bool>{true, false, false}));
    std::set<const Cloud*> chosen;
    for (int i = 0; i < 40; ++i) chosen.insert(controller->getRandomInactiveCloud());
    EXPECT_EQ(chosen, (std::set<const Cloud*>{&At(1), &At(2)}));
}

TEST_F(CloudsTest, AtTimeScaleZeroTheCloudsStandStill) {
    Build({-1.f, 3.f}, -0.3f);
    engine.Step(0.f);
    Frames(10);
    engine.SetTimeScale(0.f);
    const float x0 = At(0).node().localPosition.x, x1 = At(1).node().localPosition.x;
    Frames(120);
    EXPECT_EQ(At(0).node().localPosition.x, x0);
    EXPECT_EQ(At(1).node().localPosition.x, x1);
}

}  // namespace

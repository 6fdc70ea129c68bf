/*
 * Runs one fade between two scenes frame by frame, checking when the callbacks fire, when the
 * scene changes and when the fader accepts a new fade.
 */
#include "EngineFixture.h"
#include "engine/anim/Fader.h"

namespace {
class FadeTest : public EngineTest {};

TEST_F(FadeTest, OutAndInAtSpeedFiveInRealTimeWhilePaused) {
    engine.RegisterScene("A", [](eng::Engine& e) { e.CreateNode("a"); });
    engine.RegisterScene("B", [](eng::Engine& e) { e.CreateNode("b"); });
    engine.LoadSceneNow("A");
    // Game time stands still from here on, so a fade driven by it would never reach the scene
    // change.
    engine.SetTimeScale(0.f);
    int started = 0, finished = 0;
    ASSERT_TRUE(engine.fader().FadeTo("B", eng::Color::White, 5.f, [&] { ++started; }, [&] { ++finished; }));
    EXPECT_FALSE(engine.fader().FadeTo("A", eng::Color::White, 5.f)) << "a second fade is refused";
    Frames(11);  // 0.183 s: not yet covered
    EXPECT_EQ(started, 0);
    EXPECT_EQ(engine.SceneName(), "A");
    Frames(1);  // 0.2 s: full cover, the scene loads at the end of the frame
    EXPECT_EQ(started, 1);
    EXPECT_EQ(engine.SceneName(), "B");
    EXPECT_FLOAT_EQ(engine.fader().CoverAlpha(), 1.f);
    // Uncovering takes the same 1/5 s, 12 frames, counted from the scene change.
    Frames(11);
    EXPECT_EQ(finished, 0);
    Frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(engine.fader().IsFading());
    EXPECT_TRUE(engine.fader().FadeTo("A", eng::Color::White, 5.f));
}
}  // namespace

#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/render/Label.h"

namespace {
class GameFieldTest : public LevelTest {};

TEST_F(GameFieldTest, LevelTimeCountsOnlyAfterTheGuardOfTheStartAndOfEveryResume) {
    GameField& game = StartLevel();
    EXPECT_EQ(game.Tunables().previewLength, 1);
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(game.Round().LevelTime(), 0.f) << "the first second after the start is guarded";
    Seconds(0.6f);
    const float running = game.Round().LevelTime();
    EXPECT_NEAR(running, 0.5f, 0.05f);

    game.SetPaused(true);
    EXPECT_EQ(engine.TimeScale(), 0.f);
    Seconds(2.f);
    EXPECT_FLOAT_EQ(game.Round().LevelTime(), running) << "paused frames do not count";
    game.SetPaused(false);
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(game.Round().LevelTime(), running) << "the guard follows every resume";
    Seconds(0.5f);
    EXPECT_NEAR(game.Round().LevelTime(), running + 0.4f, 0.05f);
}

TEST_F(GameFieldTest, PressesAreIgnoredWhilePausedButReleasesAlwaysGoThrough) {
    GameField& game = StartLevel();
    game.SetPaused(true);
    game.OnLeftButtonDown();
    EXPECT_FALSE(game.IsSideHeld(-1));
    game.SetPaused(false);
    game.OnRightButtonDown();
    game.OnLeftButtonDown();
    EXPECT_TRUE(game.IsSideHeld(1));
    EXPECT_FALSE(game.IsSideHeld(-1)) << "one side at a time";
    game.SetPaused(true);
    game.OnRightButtonUp();
    EXPECT_FALSE(game.IsSideHeld(1));
}

TEST_F(GameFieldTest, ScoreLabelUsesTheFixedWidthTagAndCountsUpInRealTimeWhilePaused) {
    GameField& game = StartLevel();
    SaveManager<VitrellBlocksSave>::Instance().model.score = 900;
    game.UpdateScoreText(0, 0);
    EXPECT_EQ(game.Parts().scoreText->text, "SCORE: <mspace=32>900</mspace>");

    game.UpdateScoreText(300, 0);
    game.SetPaused(true);
    Seconds(0.4f);
    const std::string halfway = game.Parts().scoreText->text;
    EXPECT_NE(halfway, "SCORE: <mspace=32>900</mspace>");
    EXPECT_NE(halfway, "SCORE: <mspace=32>1200</mspace>");
    Seconds(0.45f);
    EXPECT_EQ(game.Parts().scoreText->text, "SCORE: <mspace=32>1200</mspace>") << "the count-up ignores the pause";

    game.UpdateLinesText(2);
    EXPECT_EQ(game.Parts().linesText->text, "ROWS: 2");
}
}  // namespace

// The pause and game-over panels of a real level: their buttons through the
// real input path, the statistics, and the guard that lets resume, restart
// and home act once per showing.
#include <gtest/gtest.h>

#include <string>

#include "LevelFixture.h"
#include "engine/anim/Fader.h"
#include "engine/render/Label.h"

namespace {
class PanelsRulesTest : public LevelTest {
protected:
    // Through the fade into the scene it leads to.
    void FinishFade() {
        for (int i = 0; i < 120 && engine.fader().IsFading(); ++i) Frames(1);
        ASSERT_FALSE(engine.fader().IsFading());
    }
    // A round that ends at once after the count-down: its first piece meets a block.
    void LoseAtOnce() {
        Record().tutorialShown = true;
        StartLevel();
        PutNext(O);
        Game().Round().SetCell(0, 4, 1);
        ASSERT_TRUE(RunUntilState("GameOverState", 4.f));
        Seconds(0.6f);  // the panel's entrance
    }
};

TEST_F(PanelsRulesTest, PauseAndResumeButtonsShowTheStatisticsAndHideThemAgain) {
    Record().score = 2500;
    Record().highscore = 9000;
    Record().linesRemoved = 14;
    GameField& game = Play(T);
    ASSERT_TRUE(Press("buttonPause"));
    EXPECT_TRUE(game.IsPaused());
    EXPECT_EQ(engine.TimeScale(), 0.f);
    EXPECT_TRUE(Panels().IsPauseShown());
    EXPECT_TRUE(Panels().statisticsPanel->ActiveInHierarchy());
    EXPECT_EQ(Panels().scoreText->text, "SCORE: 2500");
    EXPECT_EQ(Panels().highscoreText->text, "HIGHSCORE: 9000");
    EXPECT_EQ(Panels().linesText->text, "ROWS: 14");
    EXPECT_EQ(Plays("pause"), 1);

    Seconds(0.6f);  // the panel's entrance, in real time
    ASSERT_TRUE(Press("buttonResume"));
    EXPECT_FALSE(game.IsPaused());
    EXPECT_EQ(engine.TimeScale(), 1.f);
    EXPECT_EQ(Plays("button"), 1);
    Seconds(0.6f);  // the panel's exit
    EXPECT_FALSE(Panels().IsPauseShown());
    EXPECT_FALSE(Panels().statisticsPanel->ActiveInHierarchy());
}

TEST_F(PanelsRulesTest, ResumePressedTwiceUnpausesOnceUntilTheNextPause) {
    GameField& game = Play(T);
    Panels().PauseButton();
    Seconds(0.5f);
    Panels().ResumeButton();
    const float resumedAt = game.ResumedAt();
    Seconds(0.5f);
    Panels().ResumeButton();
    EXPECT_EQ(game.ResumedAt(), resumedAt) << "the second press did not resume again";
    EXPECT_EQ(Plays("button"), 1);

    Panels().PauseButton();
    Seconds(0.5f);
    Panels().ResumeButton();
    EXPECT_FALSE(game.IsPaused()) << "the next pause enables resume again";
    EXPECT_EQ(Plays("button"), 2);
}

TEST_F(PanelsRulesTest, RestartPressedTwiceDuringTheFadeActsOnce) {
    LoseAtOnce();
    const eng::NodeId before = Game().nodeId();
    ASSERT_TRUE(Press("buttonRestart"));
    EXPECT_EQ(Plays("start"), 1);
    EXPECT_TRUE(engine.fader().IsFading());
    Record().score = 777;  // something the second press would reset
    Panels().RestartButton();
    Panels().HomeButton();
    EXPECT_EQ(Record().score, 777);
    EXPECT_EQ(Plays("start"), 1);
    EXPECT_EQ(Plays("button"), 0);
    FinishFade();
    EXPECT_EQ(engine.SceneName(), "Level");
    EXPECT_NE(Game().nodeId(), before) << "a new level";
    EXPECT_EQ(StateId(), "IdleState");
}

TEST_F(PanelsRulesTest, HomePressedTwiceActsOnceAndKeepsTheSavedRound) {
    GameField& game = Play(O);
    game.OnFallButtonDown();
    ASSERT_TRUE(RunUntilState("RemoveLinesState", 3.f));
    ASSERT_TRUE(RunUntilState("RoundState", 2.f));
    const float saved = Record().levelTime;
    ASSERT_GT(saved, 0.f);

    Panels().PauseButton();
    Seconds(0.6f);
    ASSERT_TRUE(Press("buttonHome"));
    Panels().HomeButton();
    Panels().RestartButton();
    EXPECT_EQ(Plays("button"), 1);
    EXPECT_EQ(Plays("start"), 0);
    FinishFade();
    EXPECT_EQ(engine.SceneName(), "MainMenu");
    EXPECT_EQ(Record().levelTime, saved) << "the snapshot waits for the next visit";
    EXPECT_TRUE(Record().gameField.has_value());
}

TEST_F(PanelsRulesTest, TheGameOverPanelEnablesItsButtonsAgainAfterAPauseUsedThem) {
    GameField& game = Play(T);
    Panels().PauseButton();
    Panels().ResumeButton();
    ASSERT_FALSE(Panels().IsInteractionEnabled());
    // The T comes to rest where it starts, so the next piece cannot enter.
    for (int r = 2; r < 20; ++r) FillRow(r, {r % 10});
    game.OnFallButtonDown();
    ASSERT_TRUE(RunUntilState("GameOverState", 3.f));
    EXPECT_TRUE(Panels().IsInteractionEnabled());
    Seconds(0.6f);
    EXPECT_TRUE(Press("buttonRestart"));
    EXPECT_EQ(Plays("start"), 1);
}
}  // namespace

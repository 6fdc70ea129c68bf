// The states around the falling piece in a real level: the tutorial, a plain
// start, the restore of a saved round, the count-down and its pause, the
// start position of each kind, and game over.
#include <gtest/gtest.h>

#include <string>

#include "LevelFixture.h"
#include "engine/render/Label.h"
#include "game/RoundCounter.h"
#include "game/SpeedChanger.h"
#include "ui/TutorialPopup.h"
#include "ui/SceneNames.h"

namespace {
class StartEndStatesTest : public LevelTest {
protected:
    [[nodiscard]] bool WellIsEmpty() const {
        const GameField& game = Game();
        for (int r = 0; r < game.Tunables().fieldRows; ++r)
            for (int c = 0; c < game.Tunables().fieldCols; ++c)
                if (game.Round().Well()(r, c) != 0 || game.BlockAt(r, c))
                    return false;
        return true;
    }
    [[nodiscard]] RoundCounter& Counter() const { return *Game().Parts().roundCounter; }
    // A number left on a hidden counter does not count as shown.
    [[nodiscard]] bool CounterShows(const std::string& number) const {
        return Counter().node().ActiveInHierarchy() && Counter().counterText && Counter().counterText->text == number;
    }
    [[nodiscard]] TutorialPopup& Tutorial() const { return *Panels().tutorialPopup; }

    // A round saved with its well: a column of type-2 blocks in column 0
    // from row 15 down, and one type-4 block at (19, 9).
    static void SaveRound(VitrellBlocksSave& r, float levelTime) {
        // Only the round's own data is written; tutorialShown and the bests stay as they are, so a
        // test sets those itself.
        IntMatrix well(20, 10);
        for (int row = 15; row < 20; ++row) well(row, 0) = 2;
        well(19, 9) = 4;
        r.gameField = well;
        r.levelTime = levelTime;
        // The piece kind comes first, then the type of its blocks: the restored piece is expected
        // with Id J and BlockType 3.
        r.activeTetrominoData = {J, 3};
        r.queueTetrominoData = {I, 6};
        r.score = 1200;
        r.linesRemoved = 7;
        r.speedLevel = 4;
    }
};

TEST_F(StartEndStatesTest, TheFirstStartShowsTheTutorialThenTheCountDownThenThePiece) {
    GameField& game = StartLevel();
    EXPECT_EQ(StateId(), "TutorialState");
    EXPECT_TRUE(Tutorial().IsShown());
    EXPECT_FALSE(Counter().node().ActiveInHierarchy());
    ASSERT_EQ(game.PreviewCount(), 1);
    Seconds(3.f);
    EXPECT_EQ(StateId(), "TutorialState") << "the popup waits for the player";

    ASSERT_TRUE(Press("buttonTutorialStart"));
    EXPECT_EQ(StateId(), "IdleState");
    EXPECT_TRUE(CounterShows("3"));
    Seconds(0.85f);
    EXPECT_TRUE(CounterShows("2"));
    Seconds(0.8f);
    EXPECT_TRUE(CounterShows("1"));
    ASSERT_TRUE(RunUntilState("RoundState", 1.f));
    EXPECT_FALSE(Counter().node().ActiveInHierarchy());
    EXPECT_FALSE(Tutorial().IsShown());
    EXPECT_EQ(Plays("counter"), 3);
    EXPECT_FALSE(Record().tutorialShown) << "closing the popup does not count as the tutorial";
}

TEST_F(StartEndStatesTest, WithTheTutorialDoneAndNoSavedRoundTheCountDownStartsAtOnce) {
    Record().tutorialShown = true;
    GameField& game = StartLevel();
    EXPECT_EQ(StateId(), "IdleState");
    EXPECT_TRUE(CounterShows("3"));
    EXPECT_FALSE(Tutorial().IsShown());
    ASSERT_EQ(game.PreviewCount(), 1) << "one random preview piece";
    EXPECT_TRUE(WellIsEmpty());
    EXPECT_TRUE(RunUntilState("RoundState", 2.6f));
}

TEST_F(StartEndStatesTest, TheTutorialShowsAlsoWhenARoundIsSavedAndTheRoundIsNotRestored) {
    SaveRound(Record(), 75.5f);
    GameField& game = StartLevel();
    EXPECT_EQ(StateId(), "TutorialState");
    EXPECT_TRUE(Tutorial().IsShown());
    EXPECT_TRUE(WellIsEmpty());
    EXPECT_EQ(game.Round().LevelTime(), 0.f);
    EXPECT_EQ(game.Parts().scoreText->text, "SCORE: <mspace=32>1200</mspace>") << "the saved score carries on";
    EXPECT_EQ(game.Parts().linesText->text, "ROWS: 7");
    Seconds(0.6f);
    ASSERT_TRUE(Press("buttonTutorialStart"));
    ASSERT_TRUE(RunUntilState("RoundState", 3.f));
    EXPECT_NEAR(game.Speed()->CurrentSpeed(), 0.312f, 1e-4f) << "and so does the saved speed level";
}

TEST_F(StartEndStatesTest, TheTutorialReturnsOnEveryVisitUntilTwoRowsGoAtOnce) {
    // A first visit that removes one row.
    GameField* game = &StartLevel();
    Seconds(0.6f);
    ASSERT_TRUE(Press("buttonTutorialStart"));
    PutNext(O);
    FillRow(19, {4, 5});
    ASSERT_TRUE(RunUntilState("RoundState"));
    game->OnFallButtonDown();
    ASSERT_TRUE(RunUntilState("RemoveLinesState"));
    ASSERT_TRUE(RunUntilState("RoundState"));
    EXPECT_EQ(Record().linesRemoved, 1);
    EXPECT_FALSE(Record().tutorialShown);
    ASSERT_GT(Record().levelTime, 0.f) << "a round is saved";

    // The next visit shows it again; this time two rows go.
    engine.LoadSceneNow(scenes::kLevelScene);
    Frames(1);
    game = &Game();
    EXPECT_EQ(StateId(), "TutorialState");
    Seconds(0.6f);
    ASSERT_TRUE(Press("buttonTutorialStart"));
    PutNext(O);
    FillRow(19, {4, 5});
    FillRow(18, {4, 5});
    ASSERT_TRUE(RunUntilState("RoundState"));
    game->OnFallButtonDown();
    ASSERT_TRUE(RunUntilState("RemoveLinesState"));
    EXPECT_TRUE(Record().tutorialShown);
    ASSERT_TRUE(RunUntilState("RoundState"));

    // From now on the saved round is restored instead.
    engine.LoadSceneNow(scenes::kLevelScene);
    Frames(1);
    EXPECT_EQ(StateId(), "IdleState");
    EXPECT_FALSE(Tutorial().IsShown());
}

TEST_F(StartEndStatesTest, ASavedRoundIsRestoredAndItsLastPieceFallsFirst) {
    Record().tutorialShown = true;
    SaveRound(Record(), 75.5f);
    GameField& game = StartLevel();
    EXPECT_EQ(StateId(), "IdleState");
    EXPECT_FLOAT_EQ(game.Round().LevelTime(), 75.5f);
    EXPECT_EQ(game.Parts().scoreText->text, "SCORE: <mspace=32>1200</mspace>");
    EXPECT_EQ(game.Parts().linesText->text, "ROWS: 7");
    // The well is rebuilt block by block.
    EXPECT_EQ(game.Round().Well(), *Record().gameField);
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 10; ++c) {
            Block* block = game.BlockAt(r, c);
            if (game.Round().Well()(r, c) == 0) {
                EXPECT_EQ(block, nullptr);
                continue;
            }
            ASSERT_NE(block, nullptr) << r << "," << c;
            EXPECT_EQ(block->type(), game.Round().Well()(r, c));
            EXPECT_EQ(block->node().Parent(), &game.node());
            EXPECT_NEAR(block->node().localPosition.y, game.CellPosition(0.f, static_cast<float>(r)).y, 1e-4f);
            EXPECT_NEAR(block->node().localPosition.x, game.CellPosition(static_cast<float>(c), 0.f).x, 1e-4f);
        }
    // The saved first piece in the preview, the saved next one hidden behind it.
    ASSERT_EQ(game.PreviewCount(), 2);
    EXPECT_EQ(game.PreviewPiece(0)->Id(), J);
    EXPECT_TRUE(game.PreviewPiece(0)->node().ActiveInHierarchy());
    EXPECT_FALSE(game.PreviewPiece(1)->node().ActiveSelf());

    ASSERT_TRUE(RunUntilState("RoundState", 3.f));
    EXPECT_EQ(game.ActivePiece()->Id(), J);
    EXPECT_EQ(game.ActivePiece()->BlockType(), 3);
    ASSERT_EQ(game.PreviewCount(), 1);
    EXPECT_EQ(game.PreviewPiece(0)->Id(), I);
    EXPECT_EQ(game.PreviewPiece(0)->BlockType(), 6);
    EXPECT_TRUE(game.PreviewPiece(0)->node().ActiveInHierarchy()) << "the saved preview piece shows now";
    EXPECT_NEAR(game.Speed()->CurrentSpeed(), 0.312f, 1e-4f);
    // The level time went on from the saved one, after the guard.
    EXPECT_GT(game.Round().LevelTime(), 75.5f + 1.f);
    EXPECT_LT(game.Round().LevelTime(), 75.5f + 2.f);

    game.OnFallButtonDown();
    ASSERT_TRUE(RunUntilState("RemoveLinesState", 4.f));
    ASSERT_TRUE(RunUntilState("RoundState", 2.f));
    EXPECT_EQ(game.ActivePiece()->Id(), I);
    EXPECT_EQ(game.ActivePiece()->BlockType(), 6);
    EXPECT_GT(Record().levelTime, 75.5f) << "the next snapshot carries the time on";
}

TEST_F(StartEndStatesTest, PausingDuringTheCountDownHidesItAndResumingStartsItOver) {
    Record().tutorialShown = true;
    StartLevel();
    Seconds(1.f);
    ASSERT_TRUE(CounterShows("2"));
    Panels().PauseButton();
    EXPECT_FALSE(Counter().node().ActiveInHierarchy());
    Seconds(3.f);
    EXPECT_EQ(StateId(), "IdleState");
    EXPECT_FALSE(Counter().node().ActiveInHierarchy());

    const int clicks = Plays("button");
    Panels().ResumeButton();
    EXPECT_EQ(Plays("button"), clicks) << "the count-down brings its own sound";
    EXPECT_TRUE(CounterShows("3")) << "from its first number";
    // Had the count-down gone on from where it stopped, at most 1.6 s would have been left; still
    // being idle after 2.2 s shows a full restart.
    Seconds(2.2f);
    EXPECT_EQ(StateId(), "IdleState");
    EXPECT_TRUE(RunUntilState("RoundState", 0.5f));
}

// Where each kind enters: columns and the top occupied row in row 0.
struct SpawnCase {
    // x and y place the top left cell of the piece's matrix in the well; y is negative where the
    // matrix has empty rows on top. Both columns are inclusive. Kind 5 has y = -2 and its first
    // filled matrix row is 2, which gives well row 0.
    int kind;
    float x;
    float y;
    int firstColumn;
    int lastColumn;
};

class SpawnTest : public StartEndStatesTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnTest, EachKindEntersAtTheTopInTheMiddle) {
    const SpawnCase c = GetParam();
    GameField& game = Play(c.kind);
    EXPECT_EQ(game.PiecePosition().x, c.x);
    EXPECT_EQ(game.PiecePosition().y, c.y);
    const IntMatrix& m = game.ActivePiece()->GetMatrix();
    int first = 99, last = -1, top = 99;
    for (int i = 0; i < m.Rows(); ++i)
        for (int j = 0; j < m.Cols(); ++j)
            if (m(i, j) != 0) {
                first = std::min(first, j + static_cast<int>(c.x));
                last = std::max(last, j + static_cast<int>(c.x));
                top = std::min(top, i + static_cast<int>(c.y));
            }
    EXPECT_EQ(first, c.firstColumn);
    EXPECT_EQ(last, c.lastColumn);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(game.ActivePiece()->node().Parent(), &game.node());
    for (const Block* block : game.ActivePiece()->GetBlocks()) EXPECT_TRUE(block->node().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpawnTest,
                         ::testing::Values(SpawnCase{0, 3.f, -1.f, 3, 5}, SpawnCase{1, 3.f, -1.f, 3, 5},
                                           SpawnCase{2, 3.f, -1.f, 3, 5}, SpawnCase{3, 3.f, -1.f, 3, 5},
                                           SpawnCase{4, 3.f, -1.f, 3, 5}, SpawnCase{5, 3.f, -2.f, 3, 6},
                                           SpawnCase{6, 4.f, 0.f, 4, 5}),
                         [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

TEST_F(StartEndStatesTest, APieceThatDoesNotFitAtItsStartIsLiftedAndEndsTheRound) {
    // A restored round whose well blocks the T's stem cell, (1, 4).
    Record().tutorialShown = true;
    SaveRound(Record(), 75.5f);
    Record().activeTetrominoData = {T, 3};
    Record().gameField->operator()(1, 4) = 5;
    Record().highscore = 4000;
    Record().maxLinesRemoved = 3;
    GameField& game = StartLevel();
    ASSERT_TRUE(RunUntilState("GameOverState", 4.f));

    // Lifted by one row: its stem sits in row 0, just above the block; its bar is above the well.
    EXPECT_EQ(game.PiecePosition().y, -2.f);
    EXPECT_EQ(game.PiecePosition().x, 3.f);
    int shown = 0;
    for (const Block* block : game.ActivePiece()->GetBlocks()) shown += block->node().ActiveSelf();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Plays("gameOver"), 1);

    // The panel shows the final values; the record's round data are reset.
    EXPECT_TRUE(Panels().IsGameOverShown());
    EXPECT_FALSE(Panels().IsPauseShown());
    EXPECT_EQ(Panels().scoreText->text, "SCORE: 1200");
    EXPECT_EQ(Panels().highscoreText->text, "HIGHSCORE: 4000");
    EXPECT_EQ(Panels().linesText->text, "ROWS: 7");
    EXPECT_EQ(Panels().timeText->text, "TIME: 01:15");
    EXPECT_EQ(Record().score, 0);
    EXPECT_EQ(Record().linesRemoved, 0);
    EXPECT_EQ(Record().levelTime, 0.f);
    EXPECT_EQ(Record().speedLevel, 0);
    EXPECT_FALSE(Record().gameField.has_value());
    EXPECT_EQ(Record().highscore, 4000);
    EXPECT_EQ(Record().maxLinesRemoved, 3);

    // Nothing falls any more.
    Seconds(2.f);
    EXPECT_EQ(StateId(), "GameOverState");
    EXPECT_EQ(game.PiecePosition().y, -2.f);
}

TEST_F(StartEndStatesTest, APieceOnAFullTopEndsTheRoundInPlay) {
    GameField& game = Play(O);
    PutNext(I);
    // Everything below the O up to row 2, with a hole per row so nothing
    // clears; the O comes to rest on rows 0 and 1, where the I starts.
    for (int r = 2; r < 20; ++r) FillRow(r, {r % 10});
    game.OnFallButtonDown();
    ASSERT_TRUE(RunUntilState("GameOverState", 3.f));
    EXPECT_EQ(game.ActivePiece()->Id(), I);
    EXPECT_EQ(game.PiecePosition().y, -3.f) << "its row lifted above the O";
    EXPECT_TRUE(Panels().IsGameOverShown());
}
// A pooled block may come back as part of a new piece: a cleared round keeps
// none of the old ones in its cells.
TEST_F(StartEndStatesTest, ClearingAfterGameOverEmptiesTheWellAndItsBlocksForANewRound) {
    GameField& game = Play(T);
    for (int r = 2; r < 20; ++r) FillRow(r, {r % 10});
    game.OnFallButtonDown();
    ASSERT_TRUE(RunUntilState("GameOverState", 3.f));
    game.Machine()->ChangeState("ClearState");
    EXPECT_EQ(StateId(), "IdleState");
    EXPECT_TRUE(WellIsEmpty());
    EXPECT_EQ(game.PreviewCount(), 1);
    EXPECT_EQ(game.Round().QueueLength(), 1);
}
}  // namespace

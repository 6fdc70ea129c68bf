/*
 * Exercises the game field directly, through its own methods and not through key events: the level
 * clock and its guard, the side buttons, the score and rows labels, and the preview queue. Each
 * test loads a real level and advances it by fixed frames, so times can be predicted. Pausing is
 * the common thread: it stops the level clock and refuses presses, but lets releases and the score
 * count-up through.
 */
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
    // This makes 1.5 s since the start; less the guarded first second, about 0.5 s must have been
    // counted.
    Seconds(0.6f);
    const float running = game.Round().LevelTime();
    EXPECT_NEAR(running, 0.5f, 0.05f);

    game.SetPaused(true);
    // The engine's time scale is 0 here, yet Seconds still steps frames, so the check below covers
    // frames that really ran.
    EXPECT_EQ(engine.TimeScale(), 0.f);
    Seconds(2.f);
    EXPECT_FLOAT_EQ(game.Round().LevelTime(), running) << "paused frames do not count";
    game.SetPaused(false);
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(game.Round().LevelTime(), running) << "the guard follows every resume";
    // 0.9 s and 0.5 s make 1.4 s since the resume, of which the guard takes 1 s and leaves 0.4 s.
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
    // If the pause swallowed this release, the side would still count as held after the resume and
    // the piece would go on moving.
    game.OnRightButtonUp();
    EXPECT_FALSE(game.IsSideHeld(1));
}

TEST_F(GameFieldTest, ScoreLabelUsesTheFixedWidthTagAndCountsUpInRealTimeWhilePaused) {
    GameField& game = StartLevel();
    SaveManager<VitrellBlocksSave>::Instance().model.score = 900;
    // With nothing to add, the label takes the saved score at once, which gives the count-up below
    // a known start of 900.
    game.UpdateScoreText(0, 0);
    EXPECT_EQ(game.Parts().scoreText->text, "SCORE: <mspace=32>900</mspace>");

    game.UpdateScoreText(300, 0);
    game.SetPaused(true);
    // At 0.4 s the label must be between the two ends, neither 900 nor 1200; at 0.85 s it must
    // have arrived.
    Seconds(0.4f);
    const std::string halfway = game.Parts().scoreText->text;
    EXPECT_NE(halfway, "SCORE: <mspace=32>900</mspace>");
    EXPECT_NE(halfway, "SCORE: <mspace=32>1200</mspace>");
    Seconds(0.45f);
    EXPECT_EQ(game.Parts().scoreText->text, "SCORE: <mspace=32>1200</mspace>") << "the count-up ignores the pause";

    game.UpdateLinesText(2);
    EXPECT_EQ(game.Parts().linesText->text, "ROWS: 2");
}
// The preview is made from the round's queue of kinds: one piece per kind,
// in its order, the first shown and the rest waiting hidden; the next piece
// to come in is the model's, and a kind outside the table is queued as the
// piece made for it.
TEST_F(GameFieldTest, ThePreviewIsMadeFromTheRoundsQueueOfKinds) {
    Record().tutorialShown = true;
    GameField& game = StartLevel();
    ASSERT_EQ(StateId(), "IdleState");
    // The first call swaps the piece already at the head of the queue and the next two append, so
    // the queue becomes J, S and the out-of-table kind: three pieces.
    game.ReplaceNextPiece({J, 3});
    game.QueuePiece({S, 5});
    game.QueuePiece({99, 2});
    const RoundModel& round = game.Round();
    const auto inStep = [&] {
        // The lengths are compared first, so PreviewPiece is asked only for places that both
        // queues have.
        if (game.PreviewCount() != round.QueueLength()) return false;
        for (int i = 0; i < round.QueueLength(); ++i) {
            const Tetromino& piece = *game.PreviewPiece(i);
            if (PieceKind{piece.Id(), piece.BlockType()} != round.Queued(i)) return false;
            // With a previewLength of 1, piece 0 must be active and the pieces behind it inactive.
            if (piece.node().ActiveSelf() != (i < game.Tunables().previewLength)) return false;
        }
        return true;
    };
    ASSERT_EQ(round.QueueLength(), 3);
    EXPECT_TRUE(inStep());
    EXPECT_EQ(round.Queued(2), (PieceKind{O, 2})) << "the last kind of the table, as the factory makes it";

    ASSERT_TRUE(RunUntilState("RoundState", 3.f));
    EXPECT_EQ(round.ActiveKind(), (PieceKind{J, 3}));
    EXPECT_EQ(game.ActivePiece()->Id(), J);
    EXPECT_EQ(round.QueueLength(), 2) << "a waiting piece moved up, none was made";
    // After J has left, S is at index 0, so this also checks that S has become the visible piece.
    EXPECT_TRUE(inStep());
}
}  // namespace

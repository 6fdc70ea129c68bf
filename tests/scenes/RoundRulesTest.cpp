// One falling piece in a real level: the gestures reaching it, the fall per
// speed level, the forced fall with its trail, sideways holds, rotation,
// landing at once on a drag, and pause.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "LevelFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/SpeedChanger.h"
#include "pieces/SwipeController.h"

namespace {
using Type = eng::InputEvent::Type;

class RoundRulesTest : public LevelTest {
protected:
    [[nodiscard]] float X() const { return Game().PiecePosition().x; }
    [[nodiscard]] float Y() const { return Game().PiecePosition().y; }
    [[nodiscard]] BrixelState& State() const { return *Game().GetCurrentState(); }
    // Trail blocks on screen now.
    [[nodiscard]] std::vector<eng::Node*> Trail() const {
        std::vector<eng::Node*> trail;
        const eng::Node& field = Game().node();
        for (std::size_t i = 0; i < field.ChildCount(); ++i)
            if (eng::Node* child = field.Child(i); child->ActiveInHierarchy() && child->Name() == "TrailBlock")
                trail.push_back(child);
        return trail;
    }
};

TEST_F(RoundRulesTest, GesturesReachTheFallingPiece) {
    GameField& game = Play(T);
    const float x0 = X();
    const IntMatrix spawn = game.ActivePiece()->GetMatrix();

    // A swipe right: more than 80 pixels sideways.
    TouchDown(kInWell);
    TouchMove(kInWell + eng::Vec2{100.f, 0.f});
    EXPECT_EQ(X(), x0 + 1.f);
    TouchUp(kInWell + eng::Vec2{100.f, 0.f});
    EXPECT_EQ(X(), x0 + 1.f) << "the end of a swipe is no tap";
    EXPECT_EQ(game.ActivePiece()->GetMatrix(), spawn);

    // A swipe left, two steps in one slide.
    TouchDown(kInWell);
    TouchMove(kInWell - eng::Vec2{90.f, 0.f});
    TouchMove(kInWell - eng::Vec2{180.f, 0.f});
    EXPECT_EQ(X(), x0 - 1.f);
    TouchUp(kInWell - eng::Vec2{180.f, 0.f});

    // A tap turns the piece clockwise.
    TouchDown(kInWell);
    TouchUp(kInWell);
    IntMatrix turned = spawn;
    Tetromino::RotateMatrixClockwise(turned);
    EXPECT_EQ(game.ActivePiece()->GetMatrix(), turned);

    // A drag down forces the fall: a row every 0.03 s while the finger stays down.
    const float y0 = Y();
    TouchDown(kInWell);
    TouchMove(kInWell + eng::Vec2{0.f, 60.f});
    EXPECT_TRUE(game.Speed()->IsSpeedForced());
    Seconds(0.2f);
    EXPECT_GE(Y() - y0, 5.f);
    TouchUp(kInWell + eng::Vec2{0.f, 60.f});
    EXPECT_FALSE(game.Speed()->IsSpeedForced()) << "lifting the finger ends the forced fall";
    const float y1 = Y();
    Seconds(0.3f);
    EXPECT_LE(Y() - y1, 1.f);
}

TEST_F(RoundRulesTest, GesturesOutsideTheWellStripAreIgnored) {
    GameField& game = Play(T);
    const float x0 = X();
    const eng::Vec2 aboveWell{540.f, 150.f};
    TouchDown(aboveWell);
    TouchMove(aboveWell + eng::Vec2{120.f, 0.f});
    TouchUp(aboveWell + eng::Vec2{120.f, 0.f});
    EXPECT_EQ(X(), x0);
    const IntMatrix before = game.ActivePiece()->GetMatrix();
    TouchDown(aboveWell);
    TouchUp(aboveWell);
    EXPECT_EQ(game.ActivePiece()->GetMatrix(), before);
}

TEST_F(RoundRulesTest, WhileTheFingerSlidesThePieceHangsUntilItRestsHalfASecond) {
    Play(T);
    TouchDown(kInWell);
    TouchMove(kInWell + eng::Vec2{100.f, 0.f});
    const float y0 = Y();
    Seconds(0.45f);
    EXPECT_EQ(Y(), y0) << "a sideways step holds the fall while the finger stays down";
    Seconds(0.6f);
    EXPECT_GT(Y(), y0) << "after half a second in one column the fall starts again";
    const float y1 = Y();
    TouchMove(kInWell + eng::Vec2{200.f, 0.f});
    Seconds(0.45f);
    EXPECT_EQ(Y(), y1);
    TouchUp(kInWell + eng::Vec2{200.f, 0.f});
    Seconds(0.6f);
    EXPECT_GT(Y(), y1) << "lifting the finger lets it fall";
}

TEST_F(RoundRulesTest, ASwipeIntoAWallDoesNotMoveThePieceAndItKeepsFalling) {
    GameField& game = Play(O);
    for (int i = 0; i < 6; ++i) State().MoveHorizontal(-1);
    ASSERT_EQ(X(), 0.f);
    const float y0 = Y();
    TouchDown(kInWell);
    TouchMove(kInWell - eng::Vec2{100.f, 0.f});
    EXPECT_EQ(X(), 0.f);
    Seconds(0.3f);
    TouchMove(kInWell - eng::Vec2{200.f, 0.f});
    Seconds(0.35f);
    EXPECT_GT(Y(), y0) << "the refused step restarted the ticker";
    TouchUp(kInWell - eng::Vec2{200.f, 0.f});
    EXPECT_EQ(game.PiecePosition().x, 0.f);
}

// One row every `interval` seconds, each step gliding over `glide` seconds.
struct FallCase {
    int level;
    float interval;
    float glide;
};

class FallIntervalTest : public RoundRulesTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallIntervalTest, OneRowPerIntervalOfTheSpeedLevel) {
    const FallCase c = GetParam();
    GameField& game = PlayWith(I, [&](VitrellBlocksSave& r) { r.speedLevel = c.level; });
    EXPECT_NEAR(game.Speed()->CurrentSpeed(), c.interval, 1e-4f);

    // Times of the first fall steps, at a fine frame step, and how far the
    // piece has glided to its new row halfway through the glide.
    constexpr float fine = 1.f / 1000.f;
    std::vector<double> steps{engine.clock().time};
    float lastY = Y();
    float halfway = -1.f;
    for (int i = 0; i < 20000 && steps.size() < 6; ++i) {
        engine.Step(fine);
        if (Y() != lastY) {
            steps.push_back(engine.clock().time);
            lastY = Y();
        } else if (steps.size() == 3 && halfway < 0.f && engine.clock().time - steps.back() >= c.glide * 0.5f) {
            const float from = game.CellPosition(X(), Y() - 1.f).y;
            const float to = game.CellPosition(X(), Y()).y;
            halfway = (game.ActivePiece()->node().localPosition.y - from) / (to - from);
        }
    }
    ASSERT_EQ(steps.size(), 6u);
    // The first step is found by the late check, every 0.1 s.
    EXPECT_LE(steps[1] - steps[0], c.interval + 0.1 + 0.002);
    for (std::size_t i = 2; i < steps.size(); ++i)
        EXPECT_NEAR(steps[i] - steps[i - 1], c.interval, 0.002) << "step " << i;
    EXPECT_NEAR(halfway, 0.5f, 0.06f) << "each step glides over " << c.glide << " s";

    // At the usual frame step each interval is the frame after it is due.
    const float frames = std::ceil(c.interval / kDt - 1e-3f);
    lastY = Y();
    double last = -1.0;
    for (int i = 0, seen = 0; i < 600 && seen < 4; ++i) {
        Frames(1);
        if (Y() == lastY) continue;
        lastY = Y();
        if (last >= 0.0) {
            EXPECT_NEAR(engine.clock().time - last, frames * kDt, 1e-4) << "at 60 frames a second";
            ++seen;
        }
        last = engine.clock().time;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, FallIntervalTest,
                         ::testing::Values(FallCase{0, 0.5f, 0.1f}, FallCase{1, 0.453f, 0.0906f},
                                           FallCase{5, 0.265f, 0.053f}, FallCase{9, 0.077f, 0.03f},
                                           FallCase{10, 0.03f, 0.03f}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(RoundRulesTest, TheForcedFallLeavesAFadingTrailAndSoundsEveryStep) {
    GameField& game = Play(T);
    // A forced step comes at once when the last step attempt, here the
    // entry, is at least 0.03 s old.
    Seconds(0.05f);
    const float x0 = X();
    const float y0 = Y();
    const int soundsBefore = Plays("forceY");
    game.OnFallButtonDown();
    EXPECT_EQ(Y(), y0 + 1.f) << "the first forced step comes at once";
    EXPECT_EQ(Plays("forceY"), soundsBefore + 1);

    // The T's three columns each leave their topmost block's cell, in the
    // row the piece has just left.
    std::vector<eng::Node*> trail = Trail();
    ASSERT_EQ(trail.size(), 3u);
    for (int c = 0; c < 3; ++c) {
        const eng::Vec2 cell = game.CellPosition(x0 + static_cast<float>(c), y0 + 1.f);
        EXPECT_TRUE(std::any_of(trail.begin(), trail.end(),
                                [&](eng::Node* n) {
                                    return std::abs(n->localPosition.x - cell.x) < 1e-4f &&
                                           std::abs(n->localPosition.y - cell.y) < 1e-4f;
                                }))
            << "column " << c;
    }

    Frames(2);
    EXPECT_EQ(Y(), y0 + 2.f) << "then a row every 0.03 s";
    Seconds(0.12f);
    const int steps = static_cast<int>(Y() - y0);
    EXPECT_GE(steps, 5);
    EXPECT_EQ(Plays("forceY"), soundsBefore + steps) << "one force sound per step";

    game.OnFallButtonUp();
    Seconds(0.35f);
    const std::vector<eng::Node*> left = Trail();
    EXPECT_TRUE(left.empty()) << left.size() << " trail blocks outlived their 0.3 s fade";
    EXPECT_GE(game.Parts().factory->trailPool.size(), 3u) << "faded trail blocks go back to the pool";
}

TEST_F(RoundRulesTest, ATrailSkipsCellsAboveTheWellAndTakesTheNextBlockOfTheColumn) {
    GameField& game = Play(S);
    // S: row 1 has columns 1 and 2, row 2 columns 0 and 1. With row 1 above
    // the well, columns 1 and 2 skip it; column 1 takes row 2 instead.
    game.Round().PutPiece({3, -2});
    const std::size_t before = Trail().size();
    State().CreateTrail();
    std::vector<eng::Node*> trail = Trail();
    ASSERT_EQ(trail.size() - before, 2u);
    for (int c : {0, 1}) {
        const eng::Vec2 cell = game.CellPosition(3.f + static_cast<float>(c), 0.f);
        EXPECT_TRUE(std::any_of(trail.begin(), trail.end(),
                                [&](eng::Node* n) {
                                    return std::abs(n->localPosition.x - cell.x) < 1e-4f &&
                                           std::abs(n->localPosition.y - cell.y) < 1e-4f;
                                }))
            << "column " << c;
    }
}

TEST_F(RoundRulesTest, ADragOnAPieceThatAlreadyRestsFixesItAtOnce) {
    Record().tutorialShown = true;
    GameField& game = StartLevel();
    PutNext(O);
    // The O spawns on rows 0 and 1; blocks under it in row 2 hold it there.
    FillCell(2, 4);
    FillCell(2, 5);
    ASSERT_TRUE(RunUntilState("RoundState"));
    const float y0 = Y();
    Seconds(0.1f);
    ASSERT_EQ(StateId(), "RoundState") << "its next fall step is not due yet";
    TouchDown(kInWell);
    TouchMove(kInWell + eng::Vec2{0.f, 60.f});
    EXPECT_EQ(StateId(), "FixateTetrominoState");
    EXPECT_EQ(Y(), y0);
    EXPECT_EQ(game.Round().Well()(0, 4), game.ActivePiece()->BlockType());
    EXPECT_EQ(game.Round().Well()(1, 5), game.ActivePiece()->BlockType());
    TouchUp(kInWell + eng::Vec2{0.f, 60.f});
}

TEST_F(RoundRulesTest, ASideButtonHeldThroughALandingMovesTheNextPieceAtOnce) {
    GameField& game = PlayWith(O, [](VitrellBlocksSave& r) { r.speedLevel = 10; });
    PutNext(T);
    game.OnRightButtonDown();
    ASSERT_TRUE(RunUntilState("FixateTetrominoState", 5.f));
    EXPECT_EQ(game.Round().Well()(19, 9), game.ActivePiece()->BlockType()) << "the O slid to the wall and fell";
    ASSERT_TRUE(RunUntilState("RoundState", 3.f));
    // The T enters at column 3 and steps at once.
    EXPECT_EQ(X(), 4.f);
    const float y0 = Y();
    Seconds(0.13f);
    EXPECT_EQ(X(), 5.f) << "then every 0.12 s";
    Seconds(0.13f);
    EXPECT_EQ(X(), 6.f);
    EXPECT_EQ(Y(), y0) << "without falling while the way is free";
    game.OnRightButtonUp();
}

// Where a turn goes is the round model's (tests/game); here the piece on
// screen follows it: a taken turn shows at once on its new cell with its
// sound, a refused one leaves the piece as it was, silent, and asks for the
// same turn next time.
TEST_F(RoundRulesTest, ATakenTurnShowsAtOnceWithItsSoundAndARefusedOneLeavesThePiece) {
    GameField& game = Play(I);
    Tetromino& piece = *game.ActivePiece();
    const auto onItsCell = [&] {
        const eng::Vec2 cell = game.CellPosition(X(), Y());
        return std::abs(piece.node().localPosition.x - cell.x) < 1e-4f &&
               std::abs(piece.node().localPosition.y - cell.y) < 1e-4f;
    };
    // Stand the I up and take it to the left wall: it stands in column 1 of its matrix.
    State().OnRotatePressed();
    for (int i = 0; i < 6; ++i) State().MoveHorizontal(-1);
    ASSERT_EQ(X(), -1.f);
    const int sounds = Plays("rotate");
    // Lying down it would reach column -1: pushed back inside, and shown there
    // in this very frame rather than gliding.
    State().OnRotatePressed();
    EXPECT_EQ(X(), 0.f);
    EXPECT_EQ(piece.GetMatrix(), game.Round().PieceMatrix());
    EXPECT_EQ(piece.GetMatrix()(2, 0), 1) << "lying in row 2";
    EXPECT_TRUE(onItsCell());
    EXPECT_EQ(Plays("rotate"), sounds + 1);

    // Stand it up again between blocks that leave no shift: the turn is refused.
    const IntMatrix lying = piece.GetMatrix();
    const int y = static_cast<int>(Y());
    for (int r = y; r < y + 4; ++r)
        if (r != y + 2 && r >= 0) game.Round().SetCell(r, 1, 1);
    State().OnRotatePressed();
    EXPECT_EQ(piece.GetMatrix(), lying) << "no free shift: the turn is taken back";
    EXPECT_EQ(game.Round().PieceMatrix(), lying);
    EXPECT_EQ(Plays("rotate"), sounds + 1) << "a refused turn makes no sound";
    // The next turn asked for is the same one again.
    for (int r = y; r < y + 4; ++r)
        if (r >= 0) game.Round().SetCell(r, 1, 0);
    State().OnRotatePressed();
    EXPECT_EQ(piece.GetMatrix()(0, 1), 1);
    EXPECT_EQ(piece.GetMatrix()(3, 1), 1);
    EXPECT_EQ(Plays("rotate"), sounds + 2);
}

TEST_F(RoundRulesTest, PauseStopsTheFallAndTheRepeatAndResumeRestartsOnlyTheFall) {
    GameField& game = Play(T);
    game.OnLeftButtonDown();
    Seconds(0.13f);
    const float x = X();
    const float y = Y();
    Panels().PauseButton();
    ASSERT_TRUE(game.IsPaused());
    Seconds(2.f);
    EXPECT_EQ(X(), x);
    EXPECT_EQ(Y(), y);

    Panels().ResumeButton();
    ASSERT_FALSE(game.IsPaused());
    EXPECT_TRUE(game.IsSideHeld(-1)) << "the held flag stays";
    Seconds(2.f);
    EXPECT_EQ(X(), x) << "the repeat does not come back";
    EXPECT_GE(Y(), y + 3.f) << "the fall does";
    game.OnLeftButtonUp();
}
TEST_F(RoundRulesTest, AFingerLiftedDuringAPauseEndsTheForcedFallOnResume) {
    GameField& game = Play(T);
    Seconds(0.05f);
    TouchDown(kInWell);
    TouchMove(kInWell + eng::Vec2{0.f, 60.f});
    ASSERT_TRUE(game.Speed()->IsSpeedForced());
    Panels().PauseButton();
    TouchUp(kInWell + eng::Vec2{0.f, 60.f});  // unseen: nothing polls while paused
    Seconds(0.5f);
    Panels().ResumeButton();
    EXPECT_FALSE(game.Speed()->IsSpeedForced());
    EXPECT_FALSE(game.Parts().swipeController->IsStarted());
    const float y = Y();
    Seconds(1.2f);
    EXPECT_LE(Y() - y, 3.f) << "the piece falls at its normal pace";

    // The next gesture starts afresh: a tap turns the piece.
    const IntMatrix before = game.ActivePiece()->GetMatrix();
    TouchDown(kInWell);
    TouchUp(kInWell);
    EXPECT_NE(game.ActivePiece()->GetMatrix(), before);
}

TEST_F(RoundRulesTest, AFingerKeptDownThroughAPauseKeepsForcingTheFall) {
    GameField& game = Play(T);
    Seconds(0.05f);
    TouchDown(kInWell);
    TouchMove(kInWell + eng::Vec2{0.f, 60.f});
    Panels().PauseButton();
    Seconds(0.5f);
    Panels().ResumeButton();
    EXPECT_TRUE(game.Speed()->IsSpeedForced()) << "the drag goes on";
    const float y = Y();
    Seconds(0.3f);
    EXPECT_GE(Y() - y, 5.f);
    TouchUp(kInWell + eng::Vec2{0.f, 60.f});
}
}  // namespace

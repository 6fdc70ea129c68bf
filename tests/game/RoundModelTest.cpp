// The round's rules on the model alone: no engine, no scene, no save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/model/RoundModel.h"
#include "scoring/Points.h"

namespace {

// A well drawn top row first: '#' a block of type 1, '.' an empty cell.
IntMatrix Drawn(const std::vector<std::string>& rows) {
    // The width is taken from the first row, so `rows` must not be empty and no row may be shorter
    // than the first.
    IntMatrix m(static_cast<int>(rows.size()), static_cast<int>(rows.front().size()));
    for (int r = 0; r < m.Rows(); ++r)
        for (int c = 0; c < m.Cols(); ++c)
            m(r, c) = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#' ? 1 : 0;
    return m;
}

// Create has to come first, because RestoreWell accepts only a well of the size already created.
// The check is an EXPECT since an ASSERT cannot be used in a function that returns a value.
RoundModel WithWell(const IntMatrix& well) {
    RoundModel round;
    round.Create(well.Rows(), well.Cols());
    EXPECT_TRUE(round.RestoreWell(well));
    return round;
}

struct WorthCase {
    int rows;
    int points;
    int speedStep;
};

TEST(RoundModelTest, RowsClearedAtOnceAreWorthPointsAndASpeedStep) {
    // The first row is worth 100 and each further one adds 200, so four give 700. Only a single
    // row raises the speed; two to four lower it by one step, and none leaves it as it is.
    const WorthCase cases[] = {{0, 0, 0}, {1, 100, 1}, {2, 300, -1}, {3, 500, -1}, {4, 700, -1}};
    for (const WorthCase& c : cases) {
        EXPECT_EQ(PointsForRows(c.rows), c.points) << c.rows << " rows";
        EXPECT_EQ(RoundModel::SpeedStepFor(c.rows), c.speedStep) << c.rows << " rows";
    }
}

// The piece spans rows `top` to `top + size - 1`, which may reach outside the well. With top -2
// and size 6 the span is -2 to 3, of which a three-row well has only rows 0 to 2.
struct RemovalCase {
    const char* name;
    std::vector<std::string> well;
    int top, size;  // the rows the landed piece covers
    std::vector<int> cleared;  // bottom first
    std::vector<std::string> after;
};

TEST(RoundModelTest, FullRowsTheLandedPieceCoversAreClearedAndTheRowsAboveFall) {
    const RemovalCase cases[] = {
        {"nothing full", {"....", "#...", "##.#"}, 0, 3, {}, {"....", "#...", "##.#"}},
        {"one row at the bottom", {"....", "#..#", "####"}, 1, 2, {2}, {"....", "....", "#..#"}},
        {"two full rows with a partial row between",
         {"....", ".#..", "####", "#.#.", "####"}, 1, 4, {4, 2}, {"....", "....", "....", ".#..", "#.#."}},
        {"four at once", {"#...", "####", "####", "####", "####"}, 1, 4, {4, 3, 2, 1},
         {"....", "....", "....", "....", "#..."}},
        {"a full row the piece does not cover stays", {"####", "#.#.", "####"}, 1, 1, {}, {"####", "#.#.", "####"}},
        {"rows past the floor and above the top are skipped", {"####", "..#.", "####"}, -2, 6, {2, 0},
         {"....", "....", "..#."}},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const IntMatrix before = Drawn(c.well);
        RoundModel round = WithWell(before);
        // Marking and dropping happen between BeginRemoval and EndRemoval. Until the end, Well()
        // still gives the old rows, which is why the test compares it with `before` after the
        // drop.
        round.BeginRemoval();
        const RowsCleared cleared = round.MarkFullRows(c.top, c.size);
        // A wrong count has to stop the test here, because the loop below uses it to index
        // `c.cleared` and could read past its end.
        ASSERT_EQ(cleared.count, static_cast<int>(c.cleared.size()));
        for (int k = 0; k < cleared.count; ++k)
            EXPECT_EQ(cleared.rows[static_cast<std::size_t>(k)], c.cleared[static_cast<std::size_t>(k)]);
        // The amounts due follow from the count alone: two cleared rows give 300 points and a
        // speed step of -1, wherever in the well they lay.
        EXPECT_EQ(cleared.pointsDue, PointsForRows(cleared.count));
        EXPECT_EQ(cleared.speedStepDue, RoundModel::SpeedStepFor(cleared.count));
        EXPECT_EQ(round.RowsPending(), cleared.count);

        round.DropMarkedRows();
        EXPECT_EQ(round.Well(), before) << "the well stays as it landed until the removal ends";
        round.EndRemoval();
        EXPECT_EQ(round.Well(), Drawn(c.after));
        // Settling returns the points of the pending rows and sets their number back to zero, so
        // the same rows cannot be paid out twice.
        EXPECT_EQ(round.SettlePendingRows(), cleared.pointsDue);
        EXPECT_EQ(round.RowsPending(), 0) << "settled once";
    }
}

TEST(RoundModelTest, ACellFallsByTheClearedRowsBelowIt) {
    RoundModel round = WithWell(Drawn({"#...", "####", "#...", "####", "##.."}));
    round.BeginRemoval();
    // The span of five rows takes in the whole well, where rows 1 and 3 are full. RowAfterDrop is
    // asked before any DropMarkedRows, so its answers come from the marks alone.
    ASSERT_EQ(round.MarkFullRows(0, 5).count, 2);
    // Row 0 falls past both cleared rows, row 2 past one, row 4 stays.
    EXPECT_EQ(round.RowAfterDrop(0), 2);
    EXPECT_EQ(round.RowAfterDrop(2), 3);
    EXPECT_EQ(round.RowAfterDrop(4), 4);
}

TEST(RoundModelTest, TheTopmostFilledRowIsReadFromTheWorkingWell) {
    RoundModel round = WithWell(Drawn({"....", "..#.", "####"}));
    round.BeginRemoval();
    EXPECT_EQ(round.TopmostFilledRow(), 1);
    // Row 2 is the full one. Once it is dropped, the single block of row 1 lands on row 2, and the
    // topmost filled row moves from 1 to 2.
    round.MarkFullRows(2, 1);
    round.DropMarkedRows();
    EXPECT_EQ(round.TopmostFilledRow(), 2) << "the stack after the drop, before the well takes it";
    RoundModel empty;
    empty.Create(3, 4);
    empty.BeginRemoval();
    EXPECT_EQ(empty.TopmostFilledRow(), 2) << "an empty well counts as the bottom row";
}

TEST(RoundModelTest, AWellIsCreatedOnceAndTakesOnlyASavedWellOfItsSize) {
    RoundModel round;
    round.Create(3, 4);
    round.SetCell(2, 1, 5);
    round.Create(3, 4);
    EXPECT_EQ(round.Well()(2, 1), 5) << "a second create keeps the well";
    // Four rows do not match the created three, so the saved well is refused and the cell set
    // earlier survives.
    EXPECT_FALSE(round.RestoreWell(IntMatrix(4, 4)));
    EXPECT_EQ(round.Well()(2, 1), 5);
    // Clearing empties the cells but keeps the size, so the result equals a new matrix of 3 by 4.
    round.ClearWell();
    EXPECT_EQ(round.Well(), IntMatrix(3, 4));
}

TEST(RoundModelTest, TheQueueHandsOutPiecesInTheOrderTheyCame) {
    RoundModel round;
    EXPECT_EQ(round.TakeNext(), PieceKind{}) << "an empty queue hands out zeros";
    round.Queue({3, 2});
    round.Queue({5, 4});  // a restored round's saved next piece, waiting at the end
    // This takes {5, 4} off the end and leaves {3, 2} at the front; the next line puts {5, 4}
    // back, so the length is two and not three.
    round.DropLast();
    round.Queue({5, 4});
    EXPECT_EQ(round.QueueLength(), 2);
    // The front entry is overwritten in place: {3, 2} becomes {6, 1}, and {5, 4} keeps its turn
    // behind it.
    round.ReplaceNext({6, 1});
    EXPECT_EQ(round.TakeNext(), (PieceKind{6, 1}));
    EXPECT_EQ(round.TakeNext(), (PieceKind{5, 4}));
    EXPECT_EQ(round.QueueLength(), 0);
    round.ReplaceNext({1, 1});
    EXPECT_EQ(round.QueueLength(), 1) << "replacing in an empty queue queues";
    round.ClearQueue();
    EXPECT_EQ(round.QueueLength(), 0);
}

TEST(RoundModelTest, TheSnapshotIsTheWellTheFallingPieceTheNextPieceAndTheTime) {
    RoundModel round;
    round.Create(3, 4);
    EXPECT_EQ(round.Snapshot().active, PieceKind{}) << "zeros before the first piece";
    EXPECT_EQ(round.Snapshot().next, PieceKind{});
    round.SetCell(2, 0, 7);
    round.Queue({2, 3});
    // TakeNext empties the queue here, so {2, 3} becomes the falling piece and the {4, 5} queued
    // afterwards is the next one.
    round.Enter(IntMatrix{{1, 1}, {1, 1}}, round.TakeNext());
    round.Queue({4, 5});
    round.SetLevelTime(12.5f);
    const RoundSnapshot snapshot = round.Snapshot();
    EXPECT_EQ(*snapshot.well, round.Well());
    EXPECT_EQ(snapshot.active, (PieceKind{2, 3}));
    EXPECT_EQ(snapshot.next, (PieceKind{4, 5}));
    // 12.5 has an exact binary form, so a plain comparison is enough.
    EXPECT_EQ(snapshot.levelTime, 12.5f);
}

TEST(RoundModelTest, LevelTimeAddsUpTheSecondsItIsGiven) {
    RoundModel round;
    round.SetLevelTime(75.5f);
    // Sixty steps add up to one second, from 75.5 to 76.5. As 1/60 has no exact float form, the
    // sum is compared with a tolerance.
    for (int i = 0; i < 60; ++i) round.AdvanceTime(1.f / 60.f);
    EXPECT_NEAR(round.LevelTime(), 76.5f, 1e-3f) << "in single precision, as the save keeps it";
}

}  // namespace

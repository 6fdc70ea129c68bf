// The falling piece on the round model alone: where it comes in, how the
// commands move it, and what fixing it writes into the well.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/model/RoundModel.h"

namespace {

// The matrices are read by row, then column, and 0 is an empty cell. The empty rows and columns
// matter, since a piece's place is that of the matrix's top left corner and not of its first
// filled cell.
const IntMatrix kT{{0, 0, 0}, {1, 1, 1}, {0, 1, 0}};
const IntMatrix kFlatI{{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}};
const IntMatrix kUprightI{{0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}};
const IntMatrix kO{{1, 1}, {1, 1}};

// An empty 20 x 10 well with blocks at the given (row, col) cells.
RoundModel Well(std::vector<WellCell> blocks = {}) {
    // The well is 20 rows by 10 columns. WellCell literals in these tests give the column first,
    // so {4, 1} is column 4 on row 1. The value 9 only marks a cell as filled and differs from the
    // piece values used here.
    RoundModel round;
    round.Create(20, 10);
    for (const WellCell& b : blocks) round.SetCell(b.row, b.col, 9);
    return round;
}

struct EntryCase {
    const char* kind;
    IntMatrix matrix;
    Place at;
};

TEST(PieceMovesTest, APieceComesInWithItsTopRowOnRowZeroInTheMiddle) {
    const EntryCase cases[] = {
        {"T", kT, {3, -1}}, {"I", kFlatI, {3, -2}}, {"O", kO, {4, 0}}, {"upright I", kUprightI, {3, 0}}};
    for (const EntryCase& c : cases) {
        RoundModel round = Well();
        round.Enter(c.matrix);
        EXPECT_EQ(round.PiecePlace(), c.at) << c.kind;
        EXPECT_EQ(round.PieceMatrix(), c.matrix) << c.kind;
        EXPECT_FALSE(round.LiftIfBlocked()) << c.kind << " in an empty well";
    }
}

TEST(PieceMovesTest, APieceThatComesInOnTheStackIsLiftedAndTheRoundEnds) {
    RoundModel round = Well({{4, 1}});
    round.Enter(kT);  // its foot on row 1, column 4
    EXPECT_TRUE(round.LiftIfBlocked());
    // One row up from -1 the foot is on row 0, clear of the block.
    EXPECT_EQ(round.PiecePlace(), (Place{3, -2}));
}

struct SlideCase {
    const char* what;
    std::vector<WellCell> blocks;
    Place from;
    int dir;
    bool moved;
};

TEST(PieceMovesTest, ASlideIsMadeOnlyWhereThePieceFits) {
    const SlideCase cases[] = {
        {"left in the open", {}, {3, 5}, -1, true},
        {"right in the open", {}, {3, 5}, 1, true},
        {"into the left wall", {}, {0, 5}, -1, false},
        {"into the right wall", {}, {7, 5}, 1, false},
        {"into a block", {{6, 6}}, {3, 5}, 1, false},
        {"past a block in another row", {{6, 8}}, {3, 5}, 1, true},
    };
    for (const SlideCase& c : cases) {
        RoundModel round = Well(c.blocks);
        // Enter gives the model its piece and PutPiece then moves it to the start of the case. The
        // T's bar is the matrix's second row, so from {3, 5} it covers columns 3 to 5 on row 6.
        round.Enter(kT);
        round.PutPiece(c.from);
        EXPECT_EQ(round.Slide(c.dir), c.moved) << c.what;
        EXPECT_EQ(round.PiecePlace(), (Place{c.from.x + (c.moved ? c.dir : 0), c.from.y})) << c.what;
    }
}

TEST(PieceMovesTest, APieceFallsARowAtATimeUntilItRestsOnTheFloorOrTheStack) {
    struct FallCase {
        const char* what;
        std::vector<WellCell> blocks;
        int restsAt;  // the row of the T's matrix top
    } const cases[] = {
        {"on the floor", {}, 17},
        {"on a block under its foot", {{4, 12}}, 9},
        {"on a block under its bar", {{3, 5}}, 3},
    };
    for (const FallCase& c : cases) {
        RoundModel round = Well(c.blocks);
        round.Enter(kT);
        int falls = 0;
        while (round.Fall()) ++falls;
        EXPECT_EQ(round.PiecePlace().y, c.restsAt) << c.what;
        // The T starts at row -1, so resting at row 17 takes 18 falls. There its bar is on row 18
        // and its foot on row 19, the last one.
        EXPECT_EQ(falls, c.restsAt + 1) << c.what;
        EXPECT_FALSE(round.CanFall()) << c.what;
    }
}

TEST(PieceMovesTest, ATakenTurnChangesThePieceAndARefusedOneLeavesIt) {
    RoundModel round = Well();
    round.Enter(kFlatI);
    round.PutPiece({8, 5});
    EXPECT_EQ(round.Turn(kUprightI), (Place{8, 5})) << "upright in the last column";
    EXPECT_EQ(round.PieceMatrix(), kUprightI);
    EXPECT_EQ(round.Turn(kFlatI), (Place{6, 5})) << "pushed back from the right wall";
    EXPECT_EQ(round.PiecePlace(), (Place{6, 5}));

    // The flat turn would cover row 7, columns 2 to 5; no shift of 1 or 2 frees it.
    RoundModel blocked = Well({{1, 7}, {4, 7}});
    blocked.Enter(kUprightI);
    blocked.PutPiece({2, 5});
    EXPECT_EQ(blocked.Turn(kFlatI), std::nullopt);
    EXPECT_EQ(blocked.PieceMatrix(), kUprightI);
    EXPECT_EQ(blocked.PiecePlace(), (Place{2, 5}));
}

TEST(PieceMovesTest, FixingWritesThePiecesCellsInRowOrderAndSkipsCellsOutsideTheWell) {
    const IntMatrix typedT{{0, 0, 0}, {4, 4, 4}, {0, 4, 0}};
    RoundModel round = Well();
    round.Enter(typedT);
    while (round.Fall()) {
    }
    const CellsFixed fixed = round.Fixate();
    const std::vector<WellCell> expected{{3, 18}, {4, 18}, {5, 18}, {4, 19}};
    // Stops the test on a wrong count, since the loop below reads four cells.
    ASSERT_EQ(fixed.count, 4);
    for (int k = 0; k < 4; ++k) {
        const WellCell cell = fixed.cells[static_cast<std::size_t>(k)];
        EXPECT_EQ(cell, expected[static_cast<std::size_t>(k)]) << k;
        EXPECT_EQ(round.Well()(cell.row, cell.col), 4) << "the piece's type";
    }

    RoundModel high = Well();
    high.Enter(kUprightI);
    // The piece fills column 4 on rows -2 to 1, so only rows 0 and 1 lie in the well, and their
    // two 1s add up to 2.
    high.PutPiece({3, -2});
    EXPECT_EQ(high.Fixate().count, 2) << "the two cells above the top are not written";
    EXPECT_EQ(high.Well()(0, 4) + high.Well()(1, 4), 2);
}

}  // namespace

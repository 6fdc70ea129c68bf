/*
 * Checks the three questions asked before a piece moves or turns: how far it sticks out of the
 * well, whether it overlaps a fixed block, and which sideways shift would free it. A position is
 * the column and row of the matrix's top left cell, with rows counted downwards, and only filled
 * cells of the matrix count. Margins deal with the edges and collisions with the blocks inside, so
 * a caller needs both. The checker reads the fixture's field, rows and cols at each call, so the
 * tests change those directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pieces/CollisionChecker.h"
#include "pieces/TetroFactory.h"

namespace {

// Rows top to bottom, '#' a fixed block.
IntMatrix Well(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and the others must be as
    // long.
    IntMatrix m(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    for (int r = 0; r < m.Rows(); ++r)
        for (int c = 0; c < m.Cols(); ++c) m(r, c) = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#';
    return m;
}

IntMatrix Kind(int kind) { return TetroFactory::ShapeTable()[static_cast<std::size_t>(kind)].getMatrix(); }

const IntMatrix kUprightI{{0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}};

// The checker is declared last because it is built from the three members above it, and members
// are initialised in order of declaration.
class CollisionCheckerTest : public ::testing::Test {
protected:
    int rows = 20;
    int cols = 10;
    IntMatrix field{20, 10};
    CollisionChecker checker{field, rows, cols};
};

// Margins are numbers of cells beyond an edge, 0 when the piece is inside on that side.
struct MarginCase {
    const char* what;
    IntMatrix matrix;
    eng::Vec2 position;
    int left, right, bottom, top;
};

TEST_F(CollisionCheckerTest, MarginsAtTheWallsTheFloorAndTheTop) {
    const std::vector<MarginCase> cases{
        {"T inside", Kind(3), {3, 5}, 0, 0, 0, 0},
        {"T spawned, first row on row 0", Kind(3), {3, -1}, 0, 0, 0, 0},
        {"T one column past the left wall", Kind(3), {-1, 5}, 1, 0, 0, 0},
        {"T one column past the right wall", Kind(3), {8, 5}, 0, 1, 0, 0},
        {"upright I in the last column, turned flat", Kind(5), {8, 5}, 0, 2, 0, 0},
        {"upright I fully in the last column", kUprightI, {8, 5}, 0, 0, 0, 0},
        {"upright I leaning past the left wall", kUprightI, {-2, 5}, 1, 0, 0, 0},
        {"T resting on the floor", Kind(3), {3, 17}, 0, 0, 0, 0},
        {"T one row below the floor", Kind(3), {3, 18}, 0, 0, 1, 0},
        {"O two rows above the top", Kind(6), {4, -2}, 0, 0, 0, 2},
        {"upright I at spawn height", kUprightI, {3, -2}, 0, 0, 0, 2},
    };
    for (const MarginCase& k : cases) {
        EXPECT_EQ(checker.CalcLeftMargin(k.position, k.matrix), k.left) << k.what;
        EXPECT_EQ(checker.CalcRightMargin(k.position, k.matrix), k.right) << k.what;
        EXPECT_EQ(checker.CalcBottomMargin(k.position, k.matrix), k.bottom) << k.what;
        EXPECT_EQ(checker.CalcTopMargin(k.position, k.matrix), k.top) << k.what;
    }
}

TEST_F(CollisionCheckerTest, ReportsTheFirstOverlapRowByRowAndIgnoresCellsOutsideTheWell) {
    // This block lies under an empty cell of the T's matrix at (3, 0), so it must not count as an
    // overlap. The other two stand on either side of the T's stem.
    field(0, 4) = 3;
    field(2, 3) = 1;
    field(2, 5) = 1;
    // The T covers (row 1: cols 3..5) and (row 2: col 4) at (3, 0): no overlap.
    EXPECT_EQ(checker.CheckCollisions({3, 0}, Kind(3)), std::nullopt);
    // One row lower its bar reaches row 2 first at column 3.
    EXPECT_EQ(checker.CheckCollisions({3, 1}, Kind(3)), (eng::Vec2{3, 2}));
    // Above row 0 nothing collides, even over a filled top row.
    for (int c = 0; c < 10; ++c) field(0, c) = 1;
    EXPECT_EQ(checker.CheckCollisions({4, -2}, Kind(6)), std::nullopt);
    // The lower row of the O is now in row 0 and covers columns 4 and 5; the left one is reported,
    // as column and row.
    EXPECT_EQ(checker.CheckCollisions({4, -1}, Kind(6)), (eng::Vec2{4, 0}));
    // Cells past the walls and the floor are the margins' business.
    EXPECT_EQ(checker.CheckCollisions({-1, 5}, Kind(3)), std::nullopt);
    // The T would fill rows 20 and 21 here, both outside the field, and these must be skipped
    // without reading the matrix.
    EXPECT_EQ(checker.CheckCollisions({3, 19}, Kind(3)), std::nullopt);
}

TEST_F(CollisionCheckerTest, PositionsAreTruncatedTowardsZero) {
    field(1, 0) = 1;
    // Rounding down would give y = -1 and put the bar in row 0, above the block at row 1, so only
    // truncation finds the overlap.
    EXPECT_TRUE(checker.CheckCollisions({0.9f, -0.9f}, Kind(3)).has_value());  // same as (0, 0)
    // Rounding down would give x = -1 and a margin of 1.
    EXPECT_EQ(checker.CalcLeftMargin({-0.9f, 0}, Kind(3)), 0);                  // same as x = 0
}

// A negative shift is to the left and a positive one to the right; 0 means that no shift was
// found. Rows given as "" or left out are free.
struct ShiftCase {
    const char* what;
    std::vector<std::string> well;  // the top rows of the well
    IntMatrix matrix;
    eng::Vec2 position;
    int shift;
};

TEST_F(CollisionCheckerTest, ShiftedCollisions) {
    // With its cells at columns 2 and 5, the left needs two steps: one step left meets the block
    // in column 1. One step right gives columns 3 and 6, both free, so 1 wins.
    const IntMatrix twoEnds{{1, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    const IntMatrix upright3{{0, 1, 0}, {1, 1, 0}, {0, 1, 0}};
    const std::vector<ShiftCase> cases{
        // The T at (3, 0) covers row 1, columns 3 to 5, and row 2, column 4.
        {"T: both sides free by 1, left wins", {"..........", "..........", "....#....."}, Kind(3), {3, 0}, -1},
        {"T: only the right is free", {"..........", "..........", "...##....."}, Kind(3), {3, 0}, 1},
        {"T: only the left is free", {"..........", "..........", "....##...."}, Kind(3), {3, 0}, -1},
        {"T: three wide tries one column only", {"..........", "..........", "...###...."}, Kind(3), {3, 0}, 0},
        // The flat I at (2, 0) covers row 2, columns 2 to 5.
        {"flat I: right 1 when the left finds nothing", {"", "", "..#......."}, Kind(5), {2, 0}, 1},
        {"flat I: left 2 when the right finds nothing", {"", "", "....#....."}, Kind(5), {2, 0}, -2},
        {"flat I: nothing within 2", {"", "", "...##....."}, Kind(5), {2, 0}, 0},
        // Columns 2 and 5 of row 0: right 1 is free, left needs 2.
        {"shorter shift wins", {".#...#...."}, twoEnds, {2, 0}, 1},
        {"upright I is never shifted", {"", "....#....."}, kUprightI, {3, 0}, 0},
        {"two wide is never shifted", {"", "....#....."}, upright3, {3, 0}, 0},
    };
    for (const ShiftCase& k : cases) {
        std::vector<std::string> rowsText = k.well;
        // Fills up to the 20 rows of the well with empty strings, which the loop below turns into
        // free rows.
        rowsText.resize(20);
        for (std::string& row : rowsText)
            if (row.empty()) row = "..........";
        field = Well(rowsText);
        EXPECT_EQ(checker.CheckShiftedCollisions(k.position, k.matrix), k.shift) << k.what;
    }
}

TEST_F(CollisionCheckerTest, ReadsTheWellAsItStandsAtEachCall) {
    EXPECT_EQ(checker.CheckCollisions({3, 0}, Kind(3)), std::nullopt);
    field = Well(std::vector<std::string>(20, "##########"));
    EXPECT_TRUE(checker.CheckCollisions({3, 0}, Kind(3)).has_value());
    // Only the limit changes, not the field: with 8 columns the last is 7, and the T at x = 6
    // reaches column 8.
    cols = 8;
    EXPECT_EQ(checker.CalcRightMargin({6, 0}, Kind(3)), 1);
}

}  // namespace

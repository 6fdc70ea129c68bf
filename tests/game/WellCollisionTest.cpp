// How a piece meets the walls, the floor, the top and the stack, and where a
// turn goes: on the round model alone.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/model/RoundModel.h"

namespace {

// Rows top to bottom, '#' a fixed block; missing rows are empty.
RoundModel WellOf(std::vector<std::string> rows, int height = 20) {
    rows.resize(static_cast<std::size_t>(height));
    RoundModel round;
    round.Create(height, 10);
    for (int r = 0; r < height; ++r) {
        const std::string& row = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c)
            if (row[static_cast<std::size_t>(c)] == '#') round.SetCell(r, c, 1);
    }
    return round;
}

// The kinds as they come in.
const IntMatrix kT{{0, 0, 0}, {1, 1, 1}, {0, 1, 0}};
const IntMatrix kFlatI{{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}};
const IntMatrix kO{{1, 1}, {1, 1}};
const IntMatrix kUprightI{{0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}};

struct MarginCase {
    const char* what;
    IntMatrix matrix;
    Place at;
    int left, right, bottom, top;
};

TEST(WellCollisionTest, MarginsAtTheWallsTheFloorAndTheTop) {
    const RoundModel round = WellOf({});
    const std::vector<MarginCase> cases{
        {"T inside", kT, {3, 5}, 0, 0, 0, 0},
        {"T spawned, first row on row 0", kT, {3, -1}, 0, 0, 0, 0},
        {"T one column past the left wall", kT, {-1, 5}, 1, 0, 0, 0},
        {"T one column past the right wall", kT, {8, 5}, 0, 1, 0, 0},
        {"upright I in the last column, turned flat", kFlatI, {8, 5}, 0, 2, 0, 0},
        {"upright I fully in the last column", kUprightI, {8, 5}, 0, 0, 0, 0},
        {"upright I leaning past the left wall", kUprightI, {-2, 5}, 1, 0, 0, 0},
        {"T resting on the floor", kT, {3, 17}, 0, 0, 0, 0},
        {"T one row below the floor", kT, {3, 18}, 0, 0, 1, 0},
        {"O two rows above the top", kO, {4, -2}, 0, 0, 0, 2},
        {"upright I at spawn height", kUprightI, {3, -2}, 0, 0, 0, 2},
    };
    for (const MarginCase& k : cases) {
        EXPECT_EQ(round.LeftMargin(k.matrix, k.at), k.left) << k.what;
        EXPECT_EQ(round.RightMargin(k.matrix, k.at), k.right) << k.what;
        EXPECT_EQ(round.BottomMargin(k.matrix, k.at), k.bottom) << k.what;
        EXPECT_EQ(round.TopMargin(k.matrix, k.at), k.top) << k.what;
        EXPECT_EQ(round.Fits(k.matrix, k.at), k.left + k.right + k.bottom == 0) << k.what << ": above the top fits";
    }
}

TEST(WellCollisionTest, ReportsTheFirstOverlapRowByRowAndIgnoresCellsOutsideTheWell) {
    RoundModel round = WellOf({"....#", "", "...#.#"});
    // The T covers (row 1: cols 3..5) and (row 2: col 4) at (3, 0): no overlap.
    EXPECT_EQ(round.FirstOverlap(kT, {3, 0}), std::nullopt);
    // One row lower its bar reaches row 2 first at column 3.
    EXPECT_EQ(round.FirstOverlap(kT, {3, 1}), (WellCell{3, 2}));
    EXPECT_FALSE(round.Fits(kT, {3, 1}));
    // Above row 0 nothing collides, even over a filled top row.
    for (int c = 0; c < 10; ++c) round.SetCell(0, c, 1);
    EXPECT_EQ(round.FirstOverlap(kO, {4, -2}), std::nullopt);
    EXPECT_EQ(round.FirstOverlap(kO, {4, -1}), (WellCell{4, 0}));
    // Cells past the walls and the floor are the margins' business.
    EXPECT_EQ(round.FirstOverlap(kT, {-1, 5}), std::nullopt);
    EXPECT_EQ(round.FirstOverlap(kT, {3, 19}), std::nullopt);
}

struct ShiftCase {
    const char* what;
    std::vector<std::string> well;  // the top rows of the well
    IntMatrix matrix;
    Place at;
    int shift;
};

TEST(WellCollisionTest, FreeingShifts) {
    const IntMatrix twoEnds{{1, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    const IntMatrix upright3{{0, 1, 0}, {1, 1, 0}, {0, 1, 0}};
    const std::vector<ShiftCase> cases{
        // The T at (3, 0) covers row 1, columns 3 to 5, and row 2, column 4.
        {"T: both sides free by 1, left wins", {"", "", "....#"}, kT, {3, 0}, -1},
        {"T: only the right is free", {"", "", "...##"}, kT, {3, 0}, 1},
        {"T: only the left is free", {"", "", "....##"}, kT, {3, 0}, -1},
        {"T: three wide tries one column only", {"", "", "...###"}, kT, {3, 0}, 0},
        // The flat I at (2, 0) covers row 2, columns 2 to 5.
        {"flat I: right 1 when the left finds nothing", {"", "", "..#"}, kFlatI, {2, 0}, 1},
        {"flat I: left 2 when the right finds nothing", {"", "", "....#"}, kFlatI, {2, 0}, -2},
        {"flat I: nothing within 2", {"", "", "...##"}, kFlatI, {2, 0}, 0},
        // Columns 2 and 5 of row 0: right 1 is free, left needs 2.
        {"shorter shift wins", {".#...#"}, twoEnds, {2, 0}, 1},
        {"upright I is never shifted", {"", "....#"}, kUprightI, {3, 0}, 0},
        {"two wide is never shifted", {"", "....#"}, upright3, {3, 0}, 0},
    };
    for (const ShiftCase& k : cases)
        EXPECT_EQ(WellOf(k.well).FreeingShift(k.matrix, k.at), k.shift) << k.what;
}

TEST(WellCollisionTest, APieceThatComesInOnTheStackIsLiftedAboveIt) {
    const RoundModel round = WellOf({"", "....#"});
    // The T at (3, -1) has its bar on row 0 and its foot on row 1, column 4.
    EXPECT_EQ(round.BlockedAtEntry(kT, {3, -2}), std::nullopt) << "the foot on row 0 is free";
    EXPECT_EQ(round.BlockedAtEntry(kT, {3, -1}), (Place{3, -2})) << "its lowest row just above row 1";
}

struct TurnCase {
    const char* what;
    std::vector<std::string> well;
    IntMatrix turned;
    Place at;
    std::optional<Place> placed;
};

TEST(WellCollisionTest, ATurnIsPushedBackFromTheWallsAndKickedOrRefusedAtBlocks) {
    const TurnCase cases[] = {
        {"free: stays", {}, kFlatI, {3, 5}, Place{3, 5}},
        {"past the right wall: pushed back", {}, kFlatI, {8, 5}, Place{6, 5}},
        {"past the left wall: pushed back", {}, kFlatI, {-1, 5}, Place{0, 5}},
        {"below the floor: lifted", {}, kUprightI, {3, 18}, Place{3, 16}},
        {"above the top: lowered", {}, kUprightI, {3, -2}, Place{3, 0}},
        {"on a block: kicked right", {"", "", "", "", "", "", "", "..#"}, kFlatI, {2, 5}, Place{3, 5}},
        {"no freeing shift: refused", {"", "", "", "", "", "", "", "...##"}, kFlatI, {2, 5}, std::nullopt},
        {"kicked into the wall: refused", {"", "", "", "", "", "", "", "...#"}, kFlatI, {0, 5}, std::nullopt},
    };
    for (const TurnCase& c : cases) EXPECT_EQ(WellOf(c.well).PlaceTurn(c.turned, c.at), c.placed) << c.what;
}

}  // namespace

/*
 * Checks how a piece turns, using the matrix logic alone. A turn has two halves: GetRotatedMatrix
 * returns the turned matrix and moves the piece on in its cycle, then ApplyRotatedMatrix takes the
 * matrix over or DiscardRotation puts rotationIndex back. The tests compare the in-place rotation
 * with its formulas, run each kind through its cycle and check the bounds of the filled cells.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "pieces/TetroBounds.h"
#include "pieces/TetroFactory.h"
#include "pieces/Tetromino.h"

namespace {

// Each cell gets its own number, so a cell that lands in the wrong place shows. For n = 2 the rows
// are 1 2 and 3 4, and a clockwise turn gives 3 1 and 4 2.
IntMatrix Numbered(int n) {
    IntMatrix m(n, n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) m(r, c) = r * n + c + 1;
    return m;
}

// A bare piece of one kind: the matrix logic needs no blocks and no engine.
Tetromino BarePiece(int kind) {
    // The order matters: the matrix comes from the shape data and the bounds are measured on that
    // matrix.
    Tetromino piece;
    piece.id = kind;
    piece.tetroData = TetroFactory::ShapeTable()[static_cast<std::size_t>(kind)];
    piece.matrix = piece.tetroData.getMatrix();
    piece.bounds = TetroBounds(piece.matrix);
    return piece;
}

TEST(RotationTest, InPlaceRingWalkMatchesTheTurnFormulas) {
    // Covers odd sizes, whose middle cell stays put, and even ones, which have none; for n = 1
    // nothing moves.
    for (int n = 1; n <= 5; ++n) {
        const IntMatrix old = Numbered(n);
        IntMatrix cw = old;
        IntMatrix acw = old;
        Tetromino::RotateMatrixClockwise(cw);
        Tetromino::RotateMatrixAnticlockwise(acw);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                // For n = 3 the clockwise cell [0,2] takes old [0,0], so the top left goes to the
                // top right. The anticlockwise cell [2,0] takes the same one, so there it goes to
                // the bottom left.
                EXPECT_EQ(cw(r, c), old(n - 1 - c, r)) << "n=" << n << " cw [" << r << "," << c << "]";
                EXPECT_EQ(acw(r, c), old(c, n - 1 - r)) << "n=" << n << " acw [" << r << "," << c << "]";
            }
    }
}

struct CycleCase {
    int kind;
    int cycleLength;  // successful turns until the spawn matrix returns
};

TEST(RotationTest, EveryKindCyclesBackToItsSpawnMatrix) {
    // Kinds 0, 1 and 5 go back and forth between two positions, kinds 2 to 4 pass through four,
    // and kind 6 looks the same throughout.
    const std::vector<CycleCase> cases{{0, 2}, {1, 2}, {2, 4}, {3, 4}, {4, 4}, {5, 2}, {6, 1}};
    for (const CycleCase& k : cases) {
        Tetromino piece = BarePiece(k.kind);
        const IntMatrix spawn = piece.GetMatrix();
        std::set<std::vector<int>> seen;
        for (int turn = 1; turn <= k.cycleLength; ++turn) {
            // A copy of its own, because RotateMatrixClockwise changes its argument in place.
            IntMatrix before = piece.GetMatrix();
            const IntMatrix turned = piece.GetRotatedMatrix(before);
            piece.ApplyRotatedMatrix(turned);
            // The first turn of every cycle is clockwise; four-turn kinds keep turning clockwise.
            if ((turn == 1 && k.kind != 6) || k.cycleLength == 4) {
                Tetromino::RotateMatrixClockwise(before);
                EXPECT_EQ(turned, before) << "kind " << k.kind << " turn " << turn;
            }
            std::vector<int> cells;
            for (int r = 0; r < turned.Rows(); ++r)
                for (int c = 0; c < turned.Cols(); ++c) cells.push_back(turned(r, c));
            // The set drops repeats, so its size equals the cycle length only if each turn gave a
            // new orientation.
            seen.insert(cells);
        }
        EXPECT_EQ(piece.GetMatrix(), spawn) << "kind " << k.kind;
        EXPECT_EQ(static_cast<int>(seen.size()), k.cycleLength) << "kind " << k.kind << ": orientations repeat";
    }
}

// A clockwise turn sends row 2 of a 4 by 4 matrix to column 1 (4 - 1 - 2). A second clockwise turn
// would lay the bar in row 1, so the way back must be anticlockwise or the piece would creep up a
// row with each cycle.
TEST(RotationTest, TheIStandsInColumnOneAndLiesBackInRowTwo) {
    Tetromino piece = BarePiece(5);
    piece.ApplyRotatedMatrix(piece.GetRotatedMatrix(piece.GetMatrix()));
    EXPECT_EQ(piece.GetMatrix(), (IntMatrix{{0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}}));
    piece.ApplyRotatedMatrix(piece.GetRotatedMatrix(piece.GetMatrix()));
    EXPECT_EQ(piece.GetMatrix(), (IntMatrix{{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}}));
}

TEST(RotationTest, DiscardAfterGetRotatedAsksForTheSameTurnAgain) {
    for (int kind = 0; kind < TetroFactory::KIND_COUNT; ++kind) {
        Tetromino piece = BarePiece(kind);
        const int turns = static_cast<int>(piece.tetroData.getRotDiretions().size());
        // From every point of the cycle, including the wrap from index 0.
        for (int start = 0; start < turns; ++start) {
            piece.rotationIndex = start;
            const IntMatrix first = piece.GetRotatedMatrix(piece.GetMatrix());
            // Stands for a turn that found no room. Without the step back, the next try would ask
            // for a different turn from a matrix that never changed.
            piece.DiscardRotation();
            EXPECT_EQ(piece.rotationIndex, start) << "kind " << kind;
            EXPECT_EQ(piece.GetRotatedMatrix(piece.GetMatrix()), first) << "kind " << kind;
            piece.DiscardRotation();
        }
    }
}

TEST(RotationTest, GetRotatedMatrixLeavesThePieceMatrixAlone) {
    Tetromino piece = BarePiece(3);
    const IntMatrix spawn = piece.GetMatrix();
    (void)piece.GetRotatedMatrix(piece.GetMatrix());
    // The turned matrix is a separate result, so it can be tested for room before the piece takes
    // it.
    EXPECT_EQ(piece.GetMatrix(), spawn);
}

struct BoundsCase {
    int kind;
    int left, top, right, bottom, size;
};

TEST(RotationTest, BoundsOfTheSpawnMatrices) {
    // Bounds are the first and last filled columns and rows, both included. Kind 3 fills rows 1
    // and 2 and columns 0 to 2, so left 0, top 1, right 2, bottom 2; its size is 3 although only
    // two rows hold cells.
    const std::vector<BoundsCase> cases{{0, 0, 1, 2, 2, 3}, {1, 0, 1, 2, 2, 3}, {2, 0, 1, 2, 2, 3}, {3, 0, 1, 2, 2, 3},
                                        {4, 0, 1, 2, 2, 3}, {5, 0, 2, 3, 2, 4}, {6, 0, 0, 1, 1, 2}};
    const auto table = TetroFactory::ShapeTable();
    for (const BoundsCase& k : cases) {
        const TetroBounds b(table[static_cast<std::size_t>(k.kind)].getMatrix());
        EXPECT_EQ((std::vector<int>{b.left, b.top, b.right, b.bottom, b.GetSize()}),
                  (std::vector<int>{k.left, k.top, k.right, k.bottom, k.size}))
            << "kind " << k.kind;
    }
}

// With no filled cell the sides stay at -1, which can't be mistaken for a real row or column.
TEST(RotationTest, BoundsOfAnEmptyMatrixStayUnset) {
    const TetroBounds b(IntMatrix(3, 3));
    EXPECT_EQ((std::vector<int>{b.left, b.top, b.right, b.bottom}), (std::vector<int>{-1, -1, -1, -1}));
}

}  // namespace

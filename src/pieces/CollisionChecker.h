#pragma once
#include <optional>

#include "engine/core/IntMatrix.h"
#include "engine/core/Math.h"

// Geometric tests of a piece matrix placed at a position (x, y) in cells
// against the well. Positions are whole numbers held as floats and are
// truncated towards zero before use.
//
// The checker reads the game field's well and its size at every call (the
// well is created and replaced while the round goes on), so it keeps
// references to them; the game field outlives the checker it hands them to.
class CollisionChecker {
public:
    CollisionChecker(const IntMatrix& field, const int& fieldRows, const int& fieldCols)
        : field_(&field), fieldRows_(&fieldRows), fieldCols_(&fieldCols) {}

    // Columns by which the piece sticks out past the left wall (>= 0).
    [[nodiscard]] int CalcLeftMargin(eng::Vec2 position, const IntMatrix& matrix) const;
    // Columns past the right wall (>= 0).
    [[nodiscard]] int CalcRightMargin(eng::Vec2 position, const IntMatrix& matrix) const;
    // Rows below the floor (>= 0).
    [[nodiscard]] int CalcBottomMargin(eng::Vec2 position, const IntMatrix& matrix) const;
    // Rows above the top edge (>= 0).
    [[nodiscard]] int CalcTopMargin(eng::Vec2 position, const IntMatrix& matrix) const;

    // The first fixed block (column, row) the piece overlaps, scanning its
    // matrix row by row from the top. Cells outside the well never collide
    // here; the margins deal with them.
    [[nodiscard]] std::optional<eng::Vec2> CheckCollisions(eng::Vec2 position, const IntMatrix& matrix) const;
    // A sideways shift that frees the piece, 0 when none is allowed or found.
    // Pieces two or fewer cells wide are never shifted; the shorter shift wins
    // and a tie goes left. Walls are not considered: the caller checks the
    // margins afterwards.
    [[nodiscard]] int CheckShiftedCollisions(eng::Vec2 position, const IntMatrix& matrix) const;

private:
    const IntMatrix* field_;
    const int* fieldRows_;
    const int* fieldCols_;
};

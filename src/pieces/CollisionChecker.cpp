/*
 * Compares the occupied part of a piece matrix with the well's borders and with its fixed blocks.
 * The margin tests use only the bounds, the collision tests go cell by cell, and the sideways
 * search repeats the collision test at shifted positions.
 */
#include "pieces/CollisionChecker.h"

#include <cstdlib>

#include "pieces/TetroBounds.h"

namespace {
int Cell(float v) { return static_cast<int>(v); }  // truncation towards zero
}  // namespace

int CollisionChecker::CalcLeftMargin(eng::Vec2 position, const IntMatrix& matrix) const {
    const int a = TetroBounds(matrix).left + Cell(position.x);
    return a < 0 ? -a : 0;
}

int CollisionChecker::CalcRightMargin(eng::Vec2 position, const IntMatrix& matrix) const {
    // The + 1 turns the last column's index into the edge after it: right 3 at x 8 gives 12, so 2
    // columns too many in a well of 10.
    const int a = TetroBounds(matrix).right + Cell(position.x) + 1;
    return a > *fieldCols_ ? a - *fieldCols_ : 0;
}

int CollisionChecker::CalcBottomMargin(eng::Vec2 position, const IntMatrix& matrix) const {
    const int a = TetroBounds(matrix).bottom + Cell(position.y) + 1;
    return a > *fieldRows_ ? a - *fieldRows_ : 0;
}

int CollisionChecker::CalcTopMargin(eng::Vec2 position, const IntMatrix& matrix) const {
    const int a = TetroBounds(matrix).top + Cell(position.y);
    return a < 0 ? -a : 0;
}

std::optional<eng::Vec2> CollisionChecker::CheckCollisions(eng::Vec2 position, const IntMatrix& matrix) const {
    const IntMatrix& field = *field_;
    const int x = Cell(position.x);
    const int y = Cell(position.y);
    // The row count serves for both loops, so the matrix must be square.
    const int n = matrix.Rows();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            if (matrix(i, j) == 0) continue;
            const int r = y + i;
            const int c = x + j;
            // Must come before the field is read, as it also keeps the indices in range.
            if (r < 0 || c < 0 || r > field.Rows() - 1 || c > field.Cols() - 1) continue;
            if (field(r, c) >= 1) return eng::Vec2{static_cast<float>(c), static_cast<float>(r)};
        }
    return std::nullopt;
}

int CollisionChecker::CheckShiftedCollisions(eng::Vec2 position, const IntMatrix& matrix) const {
    const TetroBounds bounds(matrix);
    const int m = bounds.right - bounds.left;  // width - 1
    if (m < 2) return 0;
    int left = 0;
    // Shifts stay below m: a piece four cells wide tries 1, then 2.
    for (int n = 1; n < m; ++n)
        if (!CheckCollisions({position.x - static_cast<float>(n), position.y}, matrix)) {
            left = -n;
            break;
        }
    int right = 0;
    for (int n = 1; n < m; ++n)
        if (!CheckCollisions({position.x + static_cast<float>(n), position.y}, matrix)) {
            right = n;
            break;
        }
    // Zero means that no free place was found on that side.
    if (right == 0) return left;
    if (left == 0) return right;
    return std::abs(right) < std::abs(left) ? right : left;
}

/*
 * Finds the box around a matrix's nonzero cells in one pass, widening four edges cell by cell.
 */
#include "pieces/TetroBounds.h"

#include <algorithm>

namespace {
int Widen(int edge, int index, bool towardsMin) {
    // An unset edge takes the first index outright; otherwise std::min would hold left and top at
    // -1.
    if (edge == -1) return index;
    return towardsMin ? std::min(edge, index) : std::max(edge, index);
}
}  // namespace

TetroBounds::TetroBounds(const IntMatrix& matrix) : size_(matrix.Rows()) {
    for (int i = 0; i < matrix.Rows(); ++i)
        for (int j = 0; j < matrix.Cols(); ++j) {
            if (matrix(i, j) == 0) continue;
            left = Widen(left, j, true);
            top = Widen(top, i, true);
            right = Widen(right, j, false);
            bottom = Widen(bottom, i, false);
        }
}

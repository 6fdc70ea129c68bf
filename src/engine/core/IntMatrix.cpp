/*
 * Builds the row-by-row cell storage of a matrix, either zero-filled from a size or copied from
 * nested lists.
 */
#include "engine/core/IntMatrix.h"

#include <stdexcept>

IntMatrix::IntMatrix(int rows, int cols)
    : rows_(rows), cols_(cols), cells_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0) {
    if (rows < 0 || cols < 0) throw std::invalid_argument("IntMatrix: negative size");
}

// The first row sets the width, so {1, 2} followed by {3} throws; an empty list gives 0 x 0.
IntMatrix::IntMatrix(std::initializer_list<std::initializer_list<int>> rows)
    : rows_(static_cast<int>(rows.size())), cols_(rows.size() ? static_cast<int>(rows.begin()->size()) : 0) {
    cells_.reserve(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_));
    for (const auto& row : rows) {
        if (static_cast<int>(row.size()) != cols_) throw std::invalid_argument("IntMatrix: ragged rows");
        cells_.insert(cells_.end(), row.begin(), row.end());
    }
}

#pragma once
#include "engine/core/IntMatrix.h"

// The bounding box of the occupied cells of a matrix, in cell indices. Each
// edge stays -1 while the matrix has no occupied cell.
//
// The measured matrix is remembered only by its side: a piece's bounds are
// rebuilt whenever its matrix changes, and the checker measures matrices that
// do not outlive the call, so holding the matrix itself would dangle.
class TetroBounds {
public:
    TetroBounds() = default;
    explicit TetroBounds(const IntMatrix& matrix);

    // Rows of the measured matrix.
    [[nodiscard]] int GetSize() const { return size_; }
    [[nodiscard]] float GetWidth() const { return static_cast<float>(right - left + 1); }
    [[nodiscard]] float GetHeight() const { return static_cast<float>(bottom - top + 1); }
    [[nodiscard]] float GetElementHorizontalCenter() const { return static_cast<float>(left) + GetWidth() * 0.5f; }
    [[nodiscard]] float GetElementVerticalCenter() const { return static_cast<float>(top) + GetHeight() * 0.5f; }

    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;

private:
    int size_ = 0;
};

#pragma once
#include <utility>
#include <vector>

#include "engine/core/IntMatrix.h"

// Shape data of one piece kind: its spawn matrix (cells 0 or 1, never
// modified) and its rotation pattern, one direction per turn of the cycle:
// +1 clockwise, -1 anticlockwise, 0 no turn.
class TetroData {
public:
    TetroData() = default;
    TetroData(IntMatrix matrix, std::vector<int> rotDirections)
        : matrix(std::move(matrix)), rotDirections(std::move(rotDirections)) {}

    [[nodiscard]] const IntMatrix& getMatrix() const { return matrix; }
    [[nodiscard]] const std::vector<int>& getRotDiretions() const { return rotDirections; }

    IntMatrix matrix;
    std::vector<int> rotDirections;
};

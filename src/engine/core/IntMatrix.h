#pragma once
#include <initializer_list>
#include <vector>

// An integer matrix indexed [row, column], row 0 at the top. Piece shapes, the
// well and the saved well all use it (so it sits below the pieces and the save
// model alike): 0 is an empty cell, any other value an occupied one.
class IntMatrix {
public:
    IntMatrix() = default;
    // rows x cols cells, all 0.
    IntMatrix(int rows, int cols);
    // Rows given top to bottom; every row must have the same length.
    IntMatrix(std::initializer_list<std::initializer_list<int>> rows);

    [[nodiscard]] int Rows() const { return rows_; }
    // Room for `cells` cells, so that assigning a matrix of up to that many
    // cells later allocates nothing.
    void Reserve(int cells) { cells_.reserve(static_cast<std::size_t>(cells)); }
    [[nodiscard]] int Cols() const { return cols_; }
    [[nodiscard]] int& operator()(int row, int col) { return cells_[Index(row, col)]; }
    [[nodiscard]] int operator()(int row, int col) const { return cells_[Index(row, col)]; }
    bool operator==(const IntMatrix&) const = default;

private:
    [[nodiscard]] std::size_t Index(int row, int col) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col);
    }

    int rows_ = 0;
    int cols_ = 0;
    std::vector<int> cells_;
};

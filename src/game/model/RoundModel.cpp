#include "game/model/RoundModel.h"

#include <algorithm>
#include <cstddef>

void RoundModel::Create(int rows, int cols) {
    if (well_.Rows() == 0) well_ = IntMatrix(rows, cols);
}

void RoundModel::ClearWell() {
    for (int r = 0; r < well_.Rows(); ++r)
        for (int c = 0; c < well_.Cols(); ++c) well_(r, c) = 0;
}

bool RoundModel::RestoreWell(const IntMatrix& saved) {
    if (saved.Rows() != well_.Rows() || saved.Cols() != well_.Cols()) return false;
    well_ = saved;
    return true;
}

void RoundModel::BeginRemoval() {
    pending_ = {};
    working_ = well_;
}

RowsCleared RoundModel::MarkFullRows(int top, int size) {
    RowsCleared cleared;
    for (int r = std::min(top + size - 1, working_.Rows() - 1); r >= top; --r) {
        if (r < 0) continue;
        bool full = true;
        for (int c = 0; c < working_.Cols() && full; ++c) full = working_(r, c) != 0;
        if (!full || cleared.count == static_cast<int>(cleared.rows.size())) continue;
        for (int c = 0; c < working_.Cols(); ++c) working_(r, c) = 0;
        cleared.rows[static_cast<std::size_t>(cleared.count++)] = r;
    }
    cleared.pointsDue = PointsFor(cleared.count);
    cleared.speedStepDue = SpeedStepFor(cleared.count);
    pending_ = cleared;
    return cleared;
}

int RoundModel::RowAfterDrop(int row) const {
    int below = 0;
    for (int k = 0; k < pending_.count; ++k) below += pending_.rows[static_cast<std::size_t>(k)] > row;
    return row + below;
}

void RoundModel::DropMarkedRows() {
    // Bottom up, so that a row's new place has been left already.
    for (int r = working_.Rows() - 1; r >= 0; --r) {
        const int to = RowAfterDrop(r);
        if (to == r) continue;
        for (int c = 0; c < working_.Cols(); ++c) {
            working_(to, c) = working_(r, c);
            working_(r, c) = 0;
        }
    }
}

void RoundModel::EndRemoval() { well_ = working_; }

int RoundModel::SettlePendingRows() {
    const int points = PointsFor(pending_.count);
    pending_ = {};
    return points;
}

int RoundModel::TopmostFilledRow() const {
    for (int r = 0; r < working_.Rows(); ++r)
        for (int c = 0; c < working_.Cols(); ++c)
            if (working_(r, c) != 0) return r;
    return well_.Rows() - 1;
}

int RoundModel::PointsFor(int rows) { return (rows + std::max(rows - 1, 0)) * 100; }

int RoundModel::SpeedStepFor(int rows) {
    if (rows == 0) return 0;
    return rows == 1 ? 1 : -1;
}

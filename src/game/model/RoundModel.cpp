/*
 * Tests each move of the falling piece on a candidate place and changes at_ only when that place
 * is accepted. A landing runs Fixate first, so that the copy BeginRemoval takes already holds the
 * landed cells; marking and dropping then work on that copy until EndRemoval stores it. pending_
 * links these steps: MarkFullRows fills it, RowAfterDrop reads it and SettlePendingRows clears it.
 */
#include "game/model/RoundModel.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "scoring/Points.h"

namespace {
// The occupied cells' edges in a piece matrix, -1 each when none is.
struct Edges {
    int left = -1, right = -1, top = -1, bottom = -1;
};

Edges EdgesOf(const IntMatrix& piece) {
    Edges e;
    for (int r = 0; r < piece.Rows(); ++r)
        for (int c = 0; c < piece.Cols(); ++c) {
            if (piece(r, c) == 0) continue;
            // The -1 needs its own test here, since min would keep it for good; max below grows
            // out of it unaided.
            e.left = e.left == -1 ? c : std::min(e.left, c);
            e.right = std::max(e.right, c);
            e.top = e.top == -1 ? r : e.top;
            // Rows are scanned downwards, so the first occupied one is the top and the last one
            // seen is the bottom.
            e.bottom = r;
        }
    return e;
}
}  // namespace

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
    // Starts at the lowest row of the span that is still in the well: top 18 and size 4 in a
    // 20-row well start at row 19.
    for (int r = std::min(top + size - 1, working_.Rows() - 1); r >= top; --r) {
        if (r < 0) continue;
        bool full = true;
        for (int c = 0; c < working_.Cols() && full; ++c) full = working_(r, c) != 0;
        // Once the rows array is full, a further full row keeps its blocks, so every emptied row
        // is also a recorded one.
        if (!full || cleared.count == static_cast<int>(cleared.rows.size())) continue;
        for (int c = 0; c < working_.Cols(); ++c) working_(r, c) = 0;
        cleared.rows[static_cast<std::size_t>(cleared.count++)] = r;
    }
    cleared.pointsDue = PointsForRows(cleared.count);
    cleared.speedStepDue = SpeedStepFor(cleared.count);
    pending_ = cleared;
    return cleared;
}

int RoundModel::RowAfterDrop(int row) const {
    int below = 0;
    // Counts the marked rows beneath this one. With 19 and 17 marked, row 18 lands on 19 and row
    // 16 on 18.
    for (int k = 0; k < pending_.count; ++k) below += pending_.rows[static_cast<std::size_t>(k)] > row;
    return row + below;
}

void RoundModel::DropMarkedRows() {
    // Bottom up, so that a row's new place has been left already.
    for (int r = working_.Rows() - 1; r >= 0; --r) {
        // Marked rows get a target too, but they are empty by now, and a row that falls onto the
        // same target later overwrites them.
        const int to = RowAfterDrop(r);
        if (to == r) continue;
        for (int c = 0; c < working_.Cols(); ++c) {
            working_(to, c) = working_(r, c);
            working_(r, c) = 0;
        }
    }
}

// Replaces the whole well, so anything written to it since BeginRemoval is lost.
void RoundModel::EndRemoval() { well_ = working_; }

int RoundModel::SettlePendingRows() {
    const int points = PointsForRows(pending_.count);
    // From here RowAfterDrop returns each row unchanged, so settling has to wait until the drop is
    // done.
    pending_ = {};
    return points;
}

int RoundModel::TopmostFilledRow() const {
    for (int r = 0; r < working_.Rows(); ++r)
        for (int c = 0; c < working_.Cols(); ++c)
            if (working_(r, c) != 0) return r;
    return well_.Rows() - 1;
}

int RoundModel::SpeedStepFor(int rows) {
    if (rows == 0) return 0;
    return rows == 1 ? 1 : -1;
}

int RoundModel::LeftMargin(const IntMatrix& piece, Place at) const {
    const int a = EdgesOf(piece).left + at.x;
    return a < 0 ? -a : 0;
}

int RoundModel::RightMargin(const IntMatrix& piece, Place at) const {
    // One past the piece's last occupied column: right edge 2 at x = 8 gives 11, which is 1 too
    // far in a well of 10.
    const int a = EdgesOf(piece).right + at.x + 1;
    return a > well_.Cols() ? a - well_.Cols() : 0;
}

int RoundModel::BottomMargin(const IntMatrix& piece, Place at) const {
    const int a = EdgesOf(piece).bottom + at.y + 1;
    return a > well_.Rows() ? a - well_.Rows() : 0;
}

int RoundModel::TopMargin(const IntMatrix& piece, Place at) const {
    const int a = EdgesOf(piece).top + at.y;
    return a < 0 ? -a : 0;
}

std::optional<WellCell> RoundModel::FirstOverlap(const IntMatrix& piece, Place at) const {
    for (int i = 0; i < piece.Rows(); ++i)
        for (int j = 0; j < piece.Cols(); ++j) {
            if (piece(i, j) == 0) continue;
            const int r = at.y + i;
            const int c = at.x + j;
            // A piece may stand partly above row 0, and those cells have no counterpart in the
            // well to read.
            if (r < 0 || c < 0 || r >= well_.Rows() || c >= well_.Cols()) continue;
            if (well_(r, c) >= 1) return WellCell{c, r};
        }
    return std::nullopt;
}

int RoundModel::FreeingShift(const IntMatrix& piece, Place at) const {
    const Edges e = EdgesOf(piece);
    const int widthLessOne = e.right - e.left;
    if (widthLessOne < 2) return 0;
    int left = 0;
    // The shift stays below the width less one: a piece three wide tries 1 column, a piece four
    // wide tries 1 and then 2.
    for (int n = 1; n < widthLessOne; ++n)
        if (!FirstOverlap(piece, {at.x - n, at.y})) {
            left = -n;
            break;
        }
    int right = 0;
    for (int n = 1; n < widthLessOne; ++n)
        if (!FirstOverlap(piece, {at.x + n, at.y})) {
            right = n;
            break;
        }
    if (right == 0) return left;
    if (left == 0) return right;
    return std::abs(right) < std::abs(left) ? right : left;
}

bool RoundModel::Fits(const IntMatrix& piece, Place at) const {
    // The margins' tests on one reading of the edges: this runs for every
    // step and every slide.
    const Edges e = EdgesOf(piece);
    // The top is not tested, so a piece may move while part of it is still above the well.
    return e.left + at.x >= 0 && e.right + at.x < well_.Cols() && e.bottom + at.y < well_.Rows() &&
           !FirstOverlap(piece, at);
}

std::optional<Place> RoundModel::BlockedAtEntry(const IntMatrix& piece, Place at) const {
    const std::optional<WellCell> hit = FirstOverlap(piece, at);
    if (!hit) return std::nullopt;
    const Edges e = EdgesOf(piece);
    // Puts the lowest occupied row at hit->row - 1. A piece with top 0 and bottom 1 that hits row
    // 1 gets y = 1 - 0 - 2 = -1, and its bottom lies on row 0.
    return Place{at.x, hit->row - e.top - (e.bottom - e.top + 1)};
}

std::optional<Place> RoundModel::PlaceTurn(const IntMatrix& turned, Place at) const {
    Place p = at;
    // Each correction reads the place the previous one left, and the overlap is tested only after
    // all four, on the final position.
    p.x += LeftMargin(turned, p);
    p.x -= RightMargin(turned, p);
    p.y -= BottomMargin(turned, p);
    p.y += TopMargin(turned, p);
    if (!FirstOverlap(turned, p)) return p;
    const int shift = FreeingShift(turned, p);
    if (shift == 0) return std::nullopt;
    p.x += shift;
    // The freeing shift ignores the walls, so a kick through one is refused here; the opposite
    // side is not tried instead.
    if (LeftMargin(turned, p) > 0 || RightMargin(turned, p) > 0) return std::nullopt;
    return p;
}

void RoundModel::Enter(const IntMatrix& matrix, PieceKind kind) {
    active_ = kind;
    // Room for the largest piece once, so that no later piece or turn allocates.
    piece_.Reserve(CellsFixed::MAX_CELLS);
    piece_ = matrix;
    const int size = matrix.Rows();
    // The row count serves as the width, so the matrix is taken to be square. In 10 columns, sizes
    // 3 and 4 both start at x = 3. Empty rows above the piece are offset by a negative y: top 1
    // gives y = -1.
    at_ = {Cols() / 2 - (size + 1) / 2, -EdgesOf(matrix).top};
}

bool RoundModel::LiftIfBlocked() {
    const std::optional<Place> lifted = BlockedAtEntry(piece_, at_);
    if (lifted) at_ = *lifted;
    return lifted.has_value();
}

bool RoundModel::Slide(int dir) {
    const Place to{at_.x + dir, at_.y};
    if (!Fits(piece_, to)) return false;
    at_ = to;
    return true;
}

bool RoundModel::CanFall() const { return Fits(piece_, {at_.x, at_.y + 1}); }

bool RoundModel::Fall() {
    if (!CanFall()) return false;
    ++at_.y;
    return true;
}

std::optional<Place> RoundModel::Turn(const IntMatrix& turned) {
    // Place and matrix are replaced together and only on success, so a refused turn leaves a piece
    // that still matches its place.
    const std::optional<Place> placed = PlaceTurn(turned, at_);
    if (!placed) return std::nullopt;
    at_ = *placed;
    piece_ = turned;
    return placed;
}

CellsFixed RoundModel::Fixate() {
    CellsFixed fixed;
    for (int i = 0; i < piece_.Rows(); ++i)
        for (int j = 0; j < piece_.Cols(); ++j) {
            if (piece_(i, j) == 0) continue;
            const int r = at_.y + i;
            const int c = at_.x + j;
            if (r < 0 || c < 0 || r >= Rows() || c >= Cols() || fixed.count == CellsFixed::MAX_CELLS) continue;
            // The matrix value itself is stored, so the well keeps the block's type and not just
            // that the cell is taken.
            well_(r, c) = piece_(i, j);
            fixed.cells[static_cast<std::size_t>(fixed.count++)] = {c, r};
        }
    return fixed;
}

void RoundModel::Queue(PieceKind kind) {
    if (queued_ < MAX_QUEUE) queue_[static_cast<std::size_t>(queued_++)] = kind;
}

PieceKind RoundModel::TakeNext() {
    if (queued_ == 0) return {};
    const PieceKind next = queue_[0];
    // Moves the waiting pieces one slot forward; the ranges overlap, which std::copy permits
    // because the destination begins before the source.
    std::copy(queue_.begin() + 1, queue_.begin() + queued_, queue_.begin());
    --queued_;
    return next;
}

void RoundModel::DropLast() {
    if (queued_ > 0) --queued_;
}

void RoundModel::ReplaceNext(PieceKind kind) {
    // With nothing waiting, queue_[0] lies outside the counted entries, so the piece has to be
    // queued to count.
    if (queued_ == 0) Queue(kind);
    else queue_[0] = kind;
}

RoundSnapshot RoundModel::Snapshot() const {
    return {&well_, active_, queued_ > 0 ? queue_[0] : PieceKind{}, levelTime_};
}

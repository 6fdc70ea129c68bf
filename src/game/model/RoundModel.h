#pragma once
#include <array>
#include <optional>

#include "engine/core/IntMatrix.h"

// What clearing the rows under a landed piece comes to. Rows are well rows,
// bottom first; only the first `count` entries count.
struct RowsCleared {
    std::array<int, 4> rows{};
    int count = 0;
    // Points the score is owed for them.
    int pointsDue = 0;
    // The step the speed level is owed: +1 for one row, -1 for two or more,
    // 0 for none.
    int speedStepDue = 0;
};

// Where a piece's matrix stands in the well: the well column of the matrix's
// left edge and the well row of its top edge. Rows above the well (y < 0)
// are allowed; the piece comes in there.
struct Place {
    int x = 0;
    int y = 0;
    bool operator==(const Place&) const = default;
};

// A cell of the well.
struct WellCell {
    int col = 0;
    int row = 0;
    bool operator==(const WellCell&) const = default;
};

// The cells a fixation wrote into the well, in the piece matrix's row-major
// order; only the first `count` entries count.
struct CellsFixed {
    static constexpr int MAX_CELLS = 16;  // the largest piece matrix
    std::array<WellCell, MAX_CELLS> cells{};
    int count = 0;
};

// A piece as the round keeps it: its kind and its blocks' type.
struct PieceKind {
    int kind = 0;
    int blockType = 0;
    bool operator==(const PieceKind&) const = default;
};

// The round as the save record keeps it. The well is the model's own, valid
// while the model is and until it next changes.
struct RoundSnapshot {
    const IntMatrix* well = nullptr;
    PieceKind active;  // the falling piece, zeros before the first
    PieceKind next;    // the first of the queue, zeros when it is empty
    float levelTime = 0.f;
};

// The round's rules over plain data: the well, the falling piece and how it
// moves, turns and is fixed, the removal of full rows, and the level time. It knows no object, clock, tween or save: the states
// call it and turn what it answers into flashes, sounds and saves, and the
// score, the best values and the speed level stay with their owners, which
// are told what they are owed.
//
// A removal runs in steps the level shows over time: BeginRemoval takes a
// working copy of the well, MarkFullRows empties the full rows in it,
// DropMarkedRows lets the rows above fall, and EndRemoval makes it the well.
// Until then Well() is the well as it was when the piece landed.
class RoundModel {
public:
    // An empty well of rows x cols, unless one is already there.
    void Create(int rows, int cols);
    [[nodiscard]] const IntMatrix& Well() const { return well_; }
    [[nodiscard]] int Rows() const { return well_.Rows(); }
    [[nodiscard]] int Cols() const { return well_.Cols(); }
    // Places a block of `type` (0 empties the cell). The cell must be inside.
    void SetCell(int row, int col, int type) { well_(row, col) = type; }
    void ClearWell();
    // Takes a saved well when it has this well's size; false leaves the well.
    bool RestoreWell(const IntMatrix& saved);

    // Seconds the round has been played, paused time and guards aside.
    [[nodiscard]] float LevelTime() const { return levelTime_; }
    void SetLevelTime(float seconds) { levelTime_ = seconds; }
    void AdvanceTime(float seconds) { levelTime_ += seconds; }

    // A new falling piece enters at the top in the middle: its top row on
    // row 0, its matrix centred, rounding to the left.
    void Enter(const IntMatrix& matrix, PieceKind kind = {});
    [[nodiscard]] PieceKind ActiveKind() const { return active_; }

    // The pieces to come, the next first. A restored round holds one more
    // than the preview shows: the saved next piece, waiting at the end.
    static constexpr int MAX_QUEUE = 8;
    void Queue(PieceKind kind);  // ignored when MAX_QUEUE are waiting
    PieceKind TakeNext();        // zeros when none is waiting
    void DropLast();
    void ReplaceNext(PieceKind kind);
    void ClearQueue() { queued_ = 0; }
    [[nodiscard]] int QueueLength() const { return queued_; }
    [[nodiscard]] PieceKind Queued(int i) const { return queue_[static_cast<std::size_t>(i)]; }

    // What the save record keeps of the round.
    [[nodiscard]] RoundSnapshot Snapshot() const;
    [[nodiscard]] const IntMatrix& PieceMatrix() const { return piece_; }
    [[nodiscard]] Place PiecePlace() const { return at_; }
    // Puts the falling piece at a place, as a level set up by hand does.
    void PutPiece(Place at) { at_ = at; }
    // A piece that came in on the stack is lifted above it (see
    // BlockedAtEntry): true when it was, and the round is over.
    bool LiftIfBlocked();
    // The moves the commands ask for; each is made only where the piece
    // fits, and answers whether it was. dir is -1 for left, +1 for right.
    bool Slide(int dir);
    [[nodiscard]] bool CanFall() const;
    bool Fall();
    // Takes the turn where PlaceTurn puts it; none leaves the piece as it is.
    std::optional<Place> Turn(const IntMatrix& turned);
    // Writes the falling piece's cells into the well. Cells outside it are
    // not written.
    CellsFixed Fixate();

    void BeginRemoval();
    // Full rows among the `size` rows from `top` down, bottom first, emptied
    // in the working well. Rows outside the well are skipped.
    RowsCleared MarkFullRows(int top, int size);
    // The rows above the marked ones fall into their place.
    void DropMarkedRows();
    // The row a cell of `row` lands on when the marked rows are dropped.
    [[nodiscard]] int RowAfterDrop(int row) const;
    // The working well becomes the well.
    void EndRemoval();
    // Rows the current landing removed, until the score takes them.
    [[nodiscard]] int RowsPending() const { return pending_.count; }
    // The points owed for the pending rows; the pending rows are settled.
    int SettlePendingRows();
    // The first row of the working well that holds a block, or the bottom row
    // when it is empty.
    [[nodiscard]] int TopmostFilledRow() const;

    // How a piece matrix placed at `at` meets the walls, the floor and the
    // top: the columns or rows by which it sticks out past each (>= 0).
    [[nodiscard]] int LeftMargin(const IntMatrix& piece, Place at) const;
    [[nodiscard]] int RightMargin(const IntMatrix& piece, Place at) const;
    [[nodiscard]] int BottomMargin(const IntMatrix& piece, Place at) const;
    [[nodiscard]] int TopMargin(const IntMatrix& piece, Place at) const;
    // The first fixed block the piece overlaps, scanning its matrix row by
    // row from the top. Cells outside the well never overlap; the margins
    // deal with them.
    [[nodiscard]] std::optional<WellCell> FirstOverlap(const IntMatrix& piece, Place at) const;
    // A sideways shift that frees the piece, 0 when none is allowed or found.
    // Pieces two or fewer cells wide are never shifted; the shorter shift
    // wins and a tie goes left. Walls are not considered.
    [[nodiscard]] int FreeingShift(const IntMatrix& piece, Place at) const;
    // The piece may stand at `at`: within the walls, above the floor, on no
    // fixed block.
    [[nodiscard]] bool Fits(const IntMatrix& piece, Place at) const;
    // Where a piece that has just come in must be shown when it lands on the
    // stack at once: lifted so that its lowest row sits just above the block
    // it overlaps. None while it is free; then the round goes on.
    [[nodiscard]] std::optional<Place> BlockedAtEntry(const IntMatrix& piece, Place at) const;
    // Where a turn of the piece at `at` goes: pushed back inside the walls,
    // above the floor and below the top, then, on a block, kicked sideways
    // by the freeing shift. None when no place is left, and the turn is
    // not taken.
    [[nodiscard]] std::optional<Place> PlaceTurn(const IntMatrix& turned, Place at) const;

    // The speed step that many rows removed at once are owed.
    [[nodiscard]] static int SpeedStepFor(int rows);

private:
    IntMatrix well_;
    IntMatrix piece_;
    Place at_;
    PieceKind active_;
    std::array<PieceKind, MAX_QUEUE> queue_{};
    int queued_ = 0;
    IntMatrix working_;
    RowsCleared pending_;
    float levelTime_ = 0.f;
};

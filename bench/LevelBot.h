#pragma once
// A simple player for headless runs: for every new piece it tries each turn
// and each column, drops the piece in its head onto the well as it stands,
// and scores the result by rows cleared, stack height, holes and bumpiness.
// It then plays the choice through the game field's entry points, as the
// keyboard does: taps of rotate, a side button held until the column is
// reached, and the fall button held until the piece lands.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/IntMatrix.h"
#include "game/BrixelState.h"
#include "game/GameField.h"
#include "pieces/TetroBounds.h"
#include "pieces/Tetromino.h"

class LevelBot {
public:
    explicit LevelBot(GameField& game) : game_(game) {}

    // Once per frame, before the engine steps.
    void Act() {
        const BrixelState* state = game_.GetCurrentState();
        const bool falling = state && state->id == "RoundState" && !game_.IsPaused();
        if (!falling) {
            if (phase_ == Phase::Drop) game_.OnFallButtonUp();
            phase_ = Phase::Wait;
            return;
        }
        if (phase_ == Phase::Wait) {
            if (game_.ActivePiece() == planned_) return;  // landed already, the next one is not in yet
            planned_ = game_.ActivePiece();
            Choose();
            phase_ = Phase::Rotate;
        }
        switch (phase_) {
            case Phase::Rotate:
                if (rotationsLeft_-- > 0) {
                    game_.OnRotatePressed();
                    return;
                }
                phase_ = Phase::Move;
                stuckFrames_ = 0;
                lastX_ = game_.PiecePosition().x;
                [[fallthrough]];
            case Phase::Move:
                Move();
                return;
            case Phase::Drop:
            case Phase::Wait:
                return;
        }
    }

    int pieces = 0;

private:
    enum class Phase { Wait, Rotate, Move, Drop };

    // Column of the leftmost occupied cell wanted, and turns to make.
    void Choose() {
        ++pieces;
        Tetromino& piece = *game_.ActivePiece();
        const std::vector<int>& directions = piece.tetroData.getRotDiretions();
        const bool turns = std::any_of(directions.begin(), directions.end(), [](int d) { return d != 0; });
        const int distinct = !turns ? 1 : directions.size() == 1 ? 4 : static_cast<int>(directions.size());
        double best = -1e9;
        shape_ = piece.GetMatrix();
        IntMatrix& m = shape_;
        int index = piece.rotationIndex;
        for (int r = 0; r < distinct; ++r) {
            const TetroBounds bounds(m);
            for (int left = 0; left + static_cast<int>(bounds.GetWidth()) <= game_.Tunables().fieldCols; ++left) {
                const double score = Evaluate(m, left - bounds.left);
                if (score > best) {
                    best = score;
                    rotationsLeft_ = r;
                    targetLeft_ = left;
                }
            }
            if (!directions.empty()) {
                const int d = directions[static_cast<std::size_t>(index)];
                if (d > 0)
                    Tetromino::RotateMatrixClockwise(m);
                else if (d < 0)
                    Tetromino::RotateMatrixAnticlockwise(m);
                index = (index + 1) % static_cast<int>(directions.size());
            }
        }
    }

    void Move() {
        const TetroBounds bounds(game_.ActivePiece()->GetMatrix());
        const float wanted = static_cast<float>(targetLeft_ - bounds.left);
        const float x = game_.PiecePosition().x;
        stuckFrames_ = x == lastX_ ? stuckFrames_ + 1 : 0;
        lastX_ = x;
        if (x != wanted && stuckFrames_ < 30) {
            if (x < wanted && !game_.IsSideHeld(1)) game_.OnRightButtonDown();
            if (x > wanted && !game_.IsSideHeld(-1)) game_.OnLeftButtonDown();
            return;
        }
        game_.OnRightButtonUp();
        game_.OnLeftButtonUp();
        game_.OnFallButtonDown();
        phase_ = Phase::Drop;
    }

    [[nodiscard]] bool Fits(const IntMatrix& well, const IntMatrix& m, int x, int y) const {
        for (int i = 0; i < m.Rows(); ++i)
            for (int j = 0; j < m.Cols(); ++j) {
                if (m(i, j) == 0) continue;
                const int r = y + i;
                const int c = x + j;
                if (c < 0 || c >= game_.Tunables().fieldCols || r >= game_.Tunables().fieldRows) return false;
                if (r >= 0 && well(r, c) != 0) return false;
            }
        return true;
    }

    // The well after dropping `m` at column x from where the piece is now.
    [[nodiscard]] double Evaluate(const IntMatrix& m, int x) const {
        // Scratch kept between calls, so the bot's own thinking does not count
        // among the frame's allocations.
        IntMatrix& well = well_;
        well = game_.Round().Well();
        int y = static_cast<int>(game_.PiecePosition().y) - 2;
        if (!Fits(well, m, x, y)) return -1e9;
        while (Fits(well, m, x, y + 1)) ++y;
        for (int i = 0; i < m.Rows(); ++i)
            for (int j = 0; j < m.Cols(); ++j)
                if (m(i, j) != 0 && y + i >= 0) well(y + i, x + j) = 1;
        int cleared = 0;
        for (int r = 0; r < game_.Tunables().fieldRows; ++r) {
            bool full = true;
            for (int c = 0; c < game_.Tunables().fieldCols && full; ++c) full = well(r, c) != 0;
            if (!full) continue;
            ++cleared;
            for (int k = r; k > 0; --k)
                for (int c = 0; c < game_.Tunables().fieldCols; ++c) well(k, c) = well(k - 1, c);
            for (int c = 0; c < game_.Tunables().fieldCols; ++c) well(0, c) = 0;
        }
        int heights = 0, holes = 0, bumps = 0, previous = -1;
        for (int c = 0; c < game_.Tunables().fieldCols; ++c) {
            int top = game_.Tunables().fieldRows;
            for (int r = 0; r < game_.Tunables().fieldRows; ++r)
                if (well(r, c) != 0) {
                    top = std::min(top, r);
                } else if (top < r) {
                    ++holes;
                }
            const int height = game_.Tunables().fieldRows - top;
            heights += height;
            if (previous >= 0) bumps += std::abs(height - previous);
            previous = height;
        }
        return 0.76 * cleared - 0.51 * heights - 0.36 * holes - 0.18 * bumps;
    }

    GameField& game_;
    Phase phase_ = Phase::Wait;
    const Tetromino* planned_ = nullptr;
    IntMatrix shape_;
    mutable IntMatrix well_;
    int rotationsLeft_ = 0;
    int targetLeft_ = 0;
    int stuckFrames_ = 0;
    float lastX_ = 0.f;
};

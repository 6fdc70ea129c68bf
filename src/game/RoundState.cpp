/*
 * Controls the falling piece from its entry until it lands or is blocked. One routine drops it,
 * another repeats sideways steps, and both change the round model before the visible piece glides
 * after it. A sideways step stops the drop routine, and Update starts it again once the sideways
 * movement allows. The time in lastDropAt outlives these restarts, so they do not reset the wait
 * for the next row. Landing leads to FixateTetrominoState, a blocked entry to GameOverState.
 */
#include "game/RoundState.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/anim/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "game/BrixelFSM.h"
#include "game/GameField.h"
#include "game/SpeedChanger.h"
#include "pieces/Block.h"
#include "pieces/Tetromino.h"

namespace {
// A wait of one interval may end a hair early by the clock's rounding; a step
// that is due within this margin counts as due, or it would wait for the next
// late check, 0.1 s on.
constexpr double DUE_MARGIN = 1e-4;
}  // namespace

RoundState::RoundState(BrixelFSM& fsm)
    : BrixelState(fsm, "RoundState") {}

// Asked after starting a routine, since its first step runs inside the call and may already have
// changed the state.
bool RoundState::IsCurrent() const { return fsm.CurrentState() == this; }

const IntMatrix& RoundState::Matrix() const { return game->Round().PieceMatrix(); }

void RoundState::OnStateEnter() {
    const bool gameOver = game->Round().LiftIfBlocked();
    game->ShowPieceAtPlace();
    CheckTetrominoBlocksVisible();
    if (gameOver) {
        ChangeToGameOver();
        return;
    }
    // Set before the ticker starts, so the new piece waits a whole interval before its first drop.
    lastDropAt = game->GetTime();
    PlayNormalSpeed();
    if (!IsCurrent()) return;
    // A side still held from the previous piece carries on with this one; left is tried first.
    if (game->IsSideHeld(-1)) OnLeftButtonDown();
    else if (game->IsSideHeld(1)) OnRightButtonDown();
}

void RoundState::OnStateExit() {
    StopDropTicker();
    StopHorizontal();
    // Stops every routine on the game field's node, not just the two this state keeps handles for.
    game->node().StopAllRoutines();
}

// Takes -1 for left and 1 for right. The first step can restart the drop routine, land the piece
// and leave the state, all before StartRoutine returns; the handle is then thrown away so that
// OnStateExit's cleared value stands.
void RoundState::StartHorizontal(int dir) {
    if (horizontalRoutine && game->node().engine().IsRunning(horizontalRoutine)) return;
    const eng::RoutineHandle handle = game->node().StartRoutine(MoveHorizontalRepeat(dir));
    horizontalRoutine = IsCurrent() ? handle : eng::RoutineHandle{};
}

void RoundState::StopHorizontal() {
    game->node().StopRoutine(horizontalRoutine);
    horizontalRoutine = {};
}

void RoundState::OnLeftButtonDown() {
    if (horizontalRoutine && game->node().engine().IsRunning(horizontalRoutine)) return;
    game->HoldSide(-1);
    StartHorizontal(-1);
}

void RoundState::OnLeftButtonUp() {
    StopHorizontal();
    game->ReleaseSide(-1);
}

void RoundState::OnRightButtonDown() {
    if (horizontalRoutine && game->node().engine().IsRunning(horizontalRoutine)) return;
    game->HoldSide(1);
    StartHorizontal(1);
}

void RoundState::OnRightButtonUp() {
    StopHorizontal();
    game->ReleaseSide(1);
}

void RoundState::OnPausePressed(bool isPaused) {
    if (isPaused) {
        StopDropTicker();
        StopHorizontal();
    } else {
        // Only the drop resumes here; the sideways repeat stays stopped.
        StartDropTicker();
    }
}

void RoundState::StartDropTicker() {
    // Makes repeated calls harmless, which Update relies on when it calls this frame after frame.
    if (tickerRoutine && game->node().engine().IsRunning(tickerRoutine)) return;
    // The first step runs inside this call and may already leave the state.
    const eng::RoutineHandle handle = game->node().StartRoutine(DropTicker());
    tickerRoutine = IsCurrent() ? handle : eng::RoutineHandle{};
}

void RoundState::StopDropTicker() {
    game->node().StopRoutine(tickerRoutine);
    tickerRoutine = {};
}

// The ticker is restarted because a running one may be asleep for the old interval. The new one
// compares the time since the last drop with the new interval at once.
void RoundState::PlayNormalSpeed() {
    StopDropTicker();
    game->Speed()->SetSpeedForced(false);
    StartDropTicker();
}

void RoundState::PlayForcedSpeed() {
    // A repeated request must not restart the ticker.
    if (game->Speed()->IsSpeedForced()) return;
    StopDropTicker();
    game->Speed()->SetSpeedForced(true);
    StartDropTicker();
}

eng::Routine RoundState::DropTicker() {
    SpeedChanger& speed = *game->Speed();
    for (;;) {
        // Mostly matters after a restart partway through an interval. With an interval of 0.5 s
        // and a restart 0.3 s after the last drop, it looks again at about 0.4 and 0.5 s. A look
        // at 0.49995 s still drops, as 0.49995 + 0.0001 exceeds 0.5.
        if (game->GetTime() - lastDropAt + DUE_MARGIN < speed.CurrentSpeed()) {
            co_await eng::WaitSeconds{0.1f};
            continue;
        }
        const bool dropped = TryDropVertical(speed.IsSpeedForced());
        CheckTetrominoBlocksVisible();
        lastDropAt = game->GetTime();
        if (!dropped) {
            ChangeToFixate();
            co_return;
        }
        co_await eng::WaitSeconds{speed.CurrentSpeed()};
    }
}

// Steps before it waits, so even a brief press moves one column if there is room.
eng::Routine RoundState::MoveHorizontalRepeat(int dir) {
    for (;;) {
        MoveHorizontal(dir);
        co_await eng::WaitSeconds{game->Speed()->HORIZONTAL_SPEED};
    }
}

// Returns false when the piece rests on something, which DropTicker takes as landed. The trail has
// to come before Fall, while the piece's position is still the old one.
bool RoundState::TryDropVertical(bool isForced) {
    RoundModel& round = game->Round();
    if (!round.CanFall()) return false;
    // The trail marks the cells the piece leaves.
    if (isForced) {
        CreateTrail();
        game->PlayForceYSound();
    }
    round.Fall();
    const SpeedChanger& speed = *game->Speed();
    // The glide takes a fifth of the interval but not less than SPEED_MAX: 0.5 s gives 0.1 s,
    // unless SPEED_MAX is longer.
    game->GlidePieceToPlace(std::max(speed.CurrentSpeed() * 0.2f, speed.SPEED_MAX));
    return true;
}

void RoundState::MoveHorizontal(int dir) {
    // While steps succeed the drop stays stopped, so the piece slides along its row; a refused
    // step lets it fall again.
    StopDropTicker();
    if (!game->Round().Slide(dir)) {
        StartDropTicker();
        return;
    }
    // Half the repeat interval, so the glide ends before the next step is due.
    game->GlidePieceToPlace(game->Speed()->HORIZONTAL_SPEED * 0.5f);
    game->PlayMoveSound();
}

void RoundState::OnRotatePressed() {
    Tetromino& piece = *game->ActivePiece();
    if (!piece.CanRotate()) return;
    IntMatrix& m = rotated_;
    m.Reserve(Tetromino::MAX_CELLS);
    piece.GetRotatedMatrix(piece.GetMatrix(), m);
    // The model decides first. On refusal the prepared rotation is discarded and the visible piece
    // stays as it was.
    if (!game->Round().Turn(m)) {
        piece.DiscardRotation();
        return;
    }
    game->ShowPieceAtPlace();
    piece.ApplyRotatedMatrix(m);
    CheckTetrominoBlocksVisible();
    game->PlayRotateSound();
}

// Leaves one trail block per column, at the topmost filled cell inside the well. For rows 010 and
// 111, the first gives column 1 and the second columns 0 and 2, since column 1 is taken.
void RoundState::CreateTrail() {
    const IntMatrix& m = Matrix();
    const eng::Vec2 at = game->PiecePosition();
    std::array<bool, TRAIL_WIDTH> taken{};
    const int cols = std::min(m.Cols(), static_cast<int>(TRAIL_WIDTH));
    for (int r = 0; r < m.Rows(); ++r) {
        // Each row's trail blocks fade together on one tween. The tween is
        // made once the row is complete; it takes its first step in this
        // frame's tween pass either way.
        std::array<eng::Node*, TRAIL_WIDTH> row{};
        std::size_t count = 0;
        for (int c = 0; c < cols; ++c) {
            if (m(r, c) == 0 || taken[static_cast<std::size_t>(c)]) continue;
            // Cells above the well are skipped before the column is marked taken, so a lower cell
            // of the same column can still leave a trail.
            if (static_cast<float>(r) + at.y < 0.f) continue;
            taken[static_cast<std::size_t>(c)] = true;
            eng::Node* trail = game->CreateTrailBlock();
            trail->localPosition = game->CellPosition(static_cast<float>(c) + at.x, static_cast<float>(r) + at.y);
            row[count++] = trail;
        }
        if (count == 0) continue;
        const std::size_t slot = TakeTrailGroup();
        TrailGroup& group = trailGroups_[slot];
        group.count = count;
        for (std::size_t i = 0; i < count; ++i) {
            group.blocks[i] = row[i]->Id();
            group.squares[i] = row[i]->GetComponentInChildren<eng::SpriteRenderer>();
        }
        const eng::SpriteRenderer* sprite = group.squares[0];
        const float from = sprite ? sprite->color.a : 1.f;
        // The callbacks hold the slot and not the group, because a later TakeTrailGroup may grow
        // the vector and move the groups.
        eng::Tween::Value(row[0], from, 0.f, 0.3f, [this, slot](float alpha) { SetTrailAlpha(slot, alpha); })
            .OnComplete([this, slot] { ReleaseTrailGroup(slot); });
    }
}

// Reuses the first group that is not fading, so the list grows only when all are busy.
std::size_t RoundState::TakeTrailGroup() {
    for (std::size_t i = 0; i < trailGroups_.size(); ++i)
        if (!trailGroups_[i].fading) {
            trailGroups_[i].fading = true;
            return i;
        }
    trailGroups_.push_back({});
    trailGroups_.back().fading = true;
    return trailGroups_.size() - 1;
}

void RoundState::SetTrailAlpha(std::size_t slot, float alpha) {
    const TrailGroup& group = trailGroups_[slot];
    eng::Engine& engine = game->node().engine();
    for (std::size_t i = 0; i < group.count; ++i)
        if (engine.Find(group.blocks[i]) && group.squares[i]) group.squares[i]->color.a = alpha;
}

void RoundState::ReleaseTrailGroup(std::size_t slot) {
    TrailGroup& group = trailGroups_[slot];
    eng::Engine& engine = game->node().engine();
    for (std::size_t i = 0; i < group.count; ++i)
        if (eng::Node* n = engine.Find(group.blocks[i])) game->ReleaseTrailBlock(n);
    // Comes last, as the loop above still needs the ids and the count.
    group = {};
}

// Hides blocks above the well's top edge. With the piece at row -1, py is one block size: a block
// at local y 0 is hidden, one a block lower lands on exactly 0 and shows. From row 1 down py is
// negative and nothing needs checking.
void RoundState::CheckTetrominoBlocksVisible() {
    Tetromino& piece = *game->ActivePiece();
    const float py = -game->PiecePosition().y * game->Tunables().blockSize;
    if (py < 0.f) return;
    for (Block* block : piece.GetBlocks())
        block->node().SetActive(!(py + block->node().localPosition.y > 0.f));
}

// Decides when a piece moved sideways may fall again. During a swipe that takes over 0.5 s in one
// column or a change of direction; otherwise it is enough that no side is held.
void RoundState::Update() {
    const eng::Vec2 pos = game->PiecePosition();
    if (pos.x != prevTetrominoPosition.x) {
        tetrominoDirX = pos.x > prevTetrominoPosition.x ? 1 : -1;
        timeSpentOnSameX = 0.f;
    } else {
        timeSpentOnSameX += game->node().engine().clock().deltaTime;
    }
    if (game->IsSwiping()) {
        if (timeSpentOnSameX > 0.5f) StartDropTicker();
        // The call before may have landed the piece and left the state, so this is asked again.
        if (IsCurrent() && tetrominoDirX != prevTetrominoDirX) StartDropTicker();
    } else if (!game->IsAnySideHeld()) {
        StartDropTicker();
    }
    // Read afresh, because a drop started above may have moved the piece.
    prevTetrominoPosition = game->PiecePosition();
    prevTetrominoDirX = tetrominoDirX;
}

void RoundState::ChangeToFixate() { fsm.ChangeState("FixateTetrominoState"); }

void RoundState::ChangeToGameOver() { fsm.ChangeState("GameOverState"); }

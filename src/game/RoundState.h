#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/IntMatrix.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/BrixelState.h"
#include "game/model/RoundModel.h"

namespace eng {
class SpriteRenderer;
}

// One piece falls: the game-over test at entry, the drop ticker, sideways
// steps and their repeat, rotation with push-back and kick, the forced fall
// with its trail. Routines run on the game field's object in game time, and
// nothing of them runs once the state has been left.
class RoundState : public BrixelState {
public:
    explicit RoundState(BrixelFSM& fsm);

    void OnStateEnter() override;
    void OnStateExit() override;
    void OnLeftButtonDown() override;
    void OnLeftButtonUp() override;
    void OnRightButtonDown() override;
    void OnRightButtonUp() override;
    void OnFallButtonDown() override { PlayForcedSpeed(); }
    void OnFallButtonUp() override { PlayNormalSpeed(); }
    void OnRotatePressed() override;
    void OnPausePressed(bool isPaused) override;
    void MoveHorizontal(int dir) override;
    bool TryDropVertical(bool isForced) override;
    void CreateTrail() override;
    void Update() override;

    void StartDropTicker();
    void StopDropTicker();
    void PlayNormalSpeed();
    void PlayForcedSpeed();
    void CheckTetrominoBlocksVisible();

private:
    eng::Routine DropTicker();
    eng::Routine MoveHorizontalRepeat(int dir);
    void StartHorizontal(int dir);
    void StopHorizontal();
    void ChangeToFixate();
    void ChangeToGameOver();
    [[nodiscard]] bool IsCurrent() const;
    [[nodiscard]] const IntMatrix& Matrix() const;

    // The trail blocks of one row of one forced step, fading together. The
    // fade's callbacks name their group by slot, so that a forced step
    // allocates nothing once the slots have grown to what a fall needs; they
    // hold this state, which lives as long as the level, and end with the
    // trail blocks, which go with the level too.
    static constexpr std::size_t TRAIL_WIDTH = 4;  // the widest piece
    struct TrailGroup {
        std::array<eng::NodeId, TRAIL_WIDTH> blocks{};
        // Each block's square, alive while its block is.
        std::array<eng::SpriteRenderer*, TRAIL_WIDTH> squares{};
        std::size_t count = 0;
        bool fading = false;
    };
    std::size_t TakeTrailGroup();
    void SetTrailAlpha(std::size_t slot, float alpha);
    void ReleaseTrailGroup(std::size_t slot);

    eng::RoutineHandle horizontalRoutine;
    eng::RoutineHandle tickerRoutine;
    eng::Vec2 prevTetrominoPosition;
    float timeSpentOnSameX = 0.f;
    int tetrominoDirX = 0;
    int prevTetrominoDirX = 0;
    double lastDropAt = 0.0;
    std::vector<TrailGroup> trailGroups_;
    // The turn being tried, kept so that a rotation allocates nothing.
    IntMatrix rotated_;
};

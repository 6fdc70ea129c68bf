#pragma once
#include "engine/Math.h"
#include "engine/Routine.h"
#include "game/BrixelState.h"
#include "pieces/CollisionChecker.h"

class IntMatrix;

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

    eng::RoutineHandle horizontalRoutine;
    eng::RoutineHandle tickerRoutine;
    CollisionChecker collisionChecker;
    eng::Vec2 prevTetrominoPosition;
    float timeSpentOnSameX = 0.f;
    int tetrominoDirX = 0;
    int prevTetrominoDirX = 0;
    float lastDropAt = 0.f;
};

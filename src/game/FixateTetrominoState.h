#pragma once
#include "engine/core/Routine.h"
#include "game/BrixelState.h"

// Writes the landed piece into the well: each block moves into the block
// grid and flashes; 0.1 s after the last flash ends the rows are looked at.
class FixateTetrominoState : public BrixelState {
public:
    explicit FixateTetrominoState(BrixelFSM& fsm) : BrixelState(fsm, "FixateTetrominoState") {}

    void OnStateEnter() override { FixateTetromino(); }
    void FixateTetromino();

private:
    eng::Routine GoToRemoveLines();
    int pending_ = 0;
};

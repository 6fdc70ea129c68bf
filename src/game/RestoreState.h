#pragma once
#include "game/BrixelState.h"

// Rebuilds the saved unfinished round: the piece that landed last falls
// first, then the saved preview piece; the well block by block; the level time.
class RestoreState : public BrixelState {
public:
    explicit RestoreState(BrixelFSM& fsm) : BrixelState(fsm, "RestoreState") {}
    void OnStateEnter() override;
};

#pragma once
#include "game/BrixelState.h"

// Prepares the well and the preview queue, then goes to the tutorial, the
// restore of a saved round, or straight to the count-down.
class InitState : public BrixelState {
public:
    explicit InitState(BrixelFSM& fsm) : BrixelState(fsm, "InitState") {}
    void OnStateEnter() override;

private:
    void FillTetrominnoQueue();
};

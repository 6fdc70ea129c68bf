#pragma once
#include "game/BrixelState.h"

// Brings the next piece from the preview to the top of the well and refills
// the preview.
class PushNextState : public BrixelState {
public:
    explicit PushNextState(BrixelFSM& fsm) : BrixelState(fsm, "PushNextState") {}
    void OnStateEnter() override;
};

#pragma once
#include "game/BrixelState.h"

// Clears the well and the preview and starts again in place.
class ClearState : public BrixelState {
public:
    explicit ClearState(BrixelFSM& fsm) : BrixelState(fsm, "ClearState") {}
    void OnStateEnter() override;
};

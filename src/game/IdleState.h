#pragma once
#include "game/BrixelState.h"

// The count-down before play, again after every resume from pause.
class IdleState : public BrixelState {
public:
    explicit IdleState(BrixelFSM& fsm) : BrixelState(fsm, "IdleState") {}
    void OnStateEnter() override;
    void OnPausePressed(bool isPaused) override;
};

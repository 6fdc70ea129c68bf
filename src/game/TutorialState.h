#pragma once
#include "game/BrixelState.h"

// Shows the tutorial popup; its closing starts the count-down.
class TutorialState : public BrixelState {
public:
    explicit TutorialState(BrixelFSM& fsm) : BrixelState(fsm, "TutorialState") {}
    void OnStateEnter() override;
};

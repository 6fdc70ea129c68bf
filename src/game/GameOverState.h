#pragma once
#include "game/BrixelState.h"

// Ends the round: the game-over panel shows the final statistics, then the
// round data of the save record are reset. The state then stays current.
class GameOverState : public BrixelState {
public:
    explicit GameOverState(BrixelFSM& fsm) : BrixelState(fsm, "GameOverState") {}
    void OnStateEnter() override;
};

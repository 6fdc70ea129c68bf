/*
 * Does all its work on entry and moves straight on; the change to InitState comes last, so that
 * state starts after the round is cleared.
 */
#include "game/ClearState.h"

#include "game/BrixelFSM.h"
#include "game/GameField.h"
#include "progress/GlobalModel.h"

void ClearState::OnStateEnter() {
    game->LeavePauseForRestart();
    GlobalModel::Instance().ResetRoundSaveData();
    game->ClearRound();
    fsm.ChangeState("InitState");
}

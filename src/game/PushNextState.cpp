/*
 * Brings in the next piece first, because RoundState places the active piece on entry.
 */
#include "game/PushNextState.h"

#include "game/BrixelFSM.h"
#include "game/GameField.h"

void PushNextState::OnStateEnter() {
    game->BringInNext();
    fsm.ChangeState("RoundState");
}

/*
 * Passes the tutorial a callback that moves the machine to IdleState.
 */
#include "game/TutorialState.h"

#include "game/BrixelFSM.h"
#include "game/GameField.h"

void TutorialState::OnStateEnter() {
    game->ShowTutorial([this] { fsm.ChangeState("IdleState"); });
}

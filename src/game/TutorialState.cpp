#include "game/TutorialState.h"

#include "game/BrixelFSM.h"
#include "game/GameField.h"
#include "ui/TutorialPopup.h"

void TutorialState::OnStateEnter() {
    TutorialPopup* popup = game->Parts().tutorialPopup.Get();
    if (!popup) {
        fsm.ChangeState("IdleState");
        return;
    }
    popup->Show([this] { fsm.ChangeState("IdleState"); });
}

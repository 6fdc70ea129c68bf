#include "game/TutorialState.h"

#include "game/BrixelFSM.h"
#include "game/GameField.h"
#include "game/PanelsController.h"
#include "ui/TutorialPopup.h"

void TutorialState::OnStateEnter() {
    TutorialPopup* popup = game->panelsController ? game->panelsController->tutorialPopup : nullptr;
    if (!popup) {
        fsm.ChangeState("IdleState");
        return;
    }
    popup->Show([this] { fsm.ChangeState("IdleState"); });
}

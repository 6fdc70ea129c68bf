#include "game/InitState.h"

#include "game/BrixelFSM.h"
#include "game/GameField.h"
#include "game/SpeedChanger.h"
#include "progress/GlobalModel.h"
#include "services/GooglePlayManager.h"

void InitState::OnStateEnter() {
    // Every start of the level begins a round, a restored one included: the
    // new bests it reports are one run on the leaderboard.
    GooglePlayManager::BeginRound();
    if (SpeedChanger* speed = game->Speed()) speed->SetSpeedForced(false);
    game->UpdateScoreText(0, 0);
    game->UpdateLinesText(0);
    game->PrepareWell();
    const GlobalModel& model = GlobalModel::Instance();
    if (!model.IsTutorialShown()) {
        // A saved round is not restored while the tutorial is still due.
        FillTetrominnoQueue();
        fsm.ChangeState("TutorialState");
    } else if (model.GetLevelTime() > 0.f) {
        fsm.ChangeState("RestoreState");
    } else {
        FillTetrominnoQueue();
        fsm.ChangeState("IdleState");
    }
}

void InitState::FillTetrominnoQueue() {
    for (int i = 0; i < game->Tunables().previewLength; ++i) game->QueueRandomPiece();
}

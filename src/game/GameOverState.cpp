#include "game/GameOverState.h"

#include "game/GameField.h"
#include "game/Informer.h"
#include "progress/GlobalModel.h"
#include "services/GoogleAds.h"

void GameOverState::OnStateEnter() {
    if (game->informer) game->informer->Reset();
    GoogleAds::Instance().ShowLoadedInterstitial({});
    game->ShowGameOver();
    GlobalModel::Instance().ResetRoundSaveData();
}

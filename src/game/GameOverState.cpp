/*
 * Clears the informer before the advert and panel come up; the save reset runs last, after the
 * game-over signal.
 */
#include "game/GameOverState.h"

#include "game/GameField.h"
#include "progress/GlobalModel.h"
#include "services/GoogleAds.h"

void GameOverState::OnStateEnter() {
    game->ClearMessage();
    GoogleAds::Instance().ShowLoadedInterstitial({});
    game->ShowGameOver();
    GlobalModel::Instance().ResetRoundSaveData();
}

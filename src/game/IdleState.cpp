/*
 * Counts down and then moves on to PushNextState; pausing stops the count, and resuming enters the
 * state anew to start over.
 */
#include "game/IdleState.h"

#include "game/BrixelFSM.h"
#include "game/GameField.h"
#include "services/GoogleAds.h"

void IdleState::OnStateEnter() {
    game->StartCountdown([this] { fsm.ChangeState("PushNextState"); });
    if (GoogleInterstitial* advert = GoogleAds::Instance().interstitial.get()) advert->TryLoad(90.f, 3);
}

void IdleState::OnPausePressed(bool isPaused) {
    if (isPaused) game->StopCountdown();
    else fsm.ChangeState("IdleState");
}

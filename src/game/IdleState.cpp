#include "game/IdleState.h"

#include "game/BrixelFSM.h"
#include "game/GameField.h"
#include "game/RoundCounter.h"
#include "services/GoogleAds.h"

void IdleState::OnStateEnter() {
    if (RoundCounter* counter = game->Parts().roundCounter.Get()) counter->StartCount([this] { fsm.ChangeState("PushNextState"); });
    else fsm.ChangeState("PushNextState");
    if (GoogleInterstitial* advert = GoogleAds::Instance().interstitial.get()) advert->TryLoad(90.f, 3);
}

void IdleState::OnPausePressed(bool isPaused) {
    if (isPaused) {
        if (RoundCounter* counter = game->Parts().roundCounter.Get()) counter->Reset();
    } else {
        fsm.ChangeState("IdleState");
    }
}

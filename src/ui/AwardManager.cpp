/*
 * Puts an award popup away: HideAward starts a delayed slide, whose completion switches the
 * container off and takes one id off the queue.
 */
#include "ui/AwardManager.h"

#include <stdexcept>

#include "engine/anim/Tween.h"
#include "engine/core/Installed.h"
#include "ui/AwardPopup.h"

AwardManager& AwardManager::Instance() {
    AwardManager* manager = eng::Installed<AwardManager>::Current();
    if (!manager) throw std::logic_error("AwardManager: there is no app context");
    return *manager;
}

void AwardManager::ShowAward(int) {}

void AwardManager::HideAward() {
    AwardPopup* popup = awardPopup.Get();
    eng::Node* award = popup ? popup->award.Get() : nullptr;
    if (!award) return;
    // The callback holds a plain this, so the manager has to outlive the delay and the slide
    // together, 2.4 seconds.
    eng::Tween::LocalMove(award, fromPosition, HIDE_DURATION)
        .SetDelay(HIDE_DELAY)
        .SetIgnoreTimeScale(true)
        .OnComplete([this] { OnAwardHidden(); });
}

void AwardManager::OnAwardHidden() {
    if (eng::Node* container = popupContainer.Get()) container->SetActive(false);
    if (!showQueue.empty()) showQueue.pop_back();
}

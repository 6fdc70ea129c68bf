/*
 * Runs the confirmation before progress is erased: Show locks the buttons, springs the panel in
 * and starts the routine that unlocks them, and the player then ends it through OnClose or
 * OnReset. Each scene reference is checked before use, so an unset one drops just its part of the
 * effect.
 */
#include "ui/ResetProgressMessage.h"
#include "ui/Motion.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/anim/Tween.h"
#include "engine/render/Button.h"
#include "engine/render/Label.h"
#include "progress/GlobalModel.h"
#include "ui/RecordFollowers.h"
#include "ui/ScreenManager.h"
#include "ui/ScreenOverlayController.h"
#include "ui/SceneNames.h"

void ResetProgressMessage::Awake() { audioSource_ = node().GetComponent<eng::AudioSource>(); }

bool ResetProgressMessage::IsShown() const { return node().ActiveInHierarchy(); }

void ResetProgressMessage::EnableButtons(bool state) {
    for (const eng::Ref<eng::Button>& ref : buttons)
        if (eng::Button* button = ref.Get()) button->interactable = state;
}

void ResetProgressMessage::Show() {
    EnableButtons(false);
    if (eng::Label* now = highscoreNow.Get()) now->text = std::to_string(GlobalModel::Instance().GetHighscore());
    if (ScreenOverlayController* overlay = screenOverlay.Get()) overlay->Show();
    if (eng::Node* panel = message.Get()) {
        eng::Tween::Kill(panel);
        if (!hasTarget_) {
            target_ = panel->localPosition;
            hasTarget_ = true;
        }
        panel->localPosition = messageFromPosition;
        eng::Tween::LocalMove(panel, target_, Motion::Seconds(messageDuration)).SetEase(eng::Ease::OutElastic);
    }
    // An unlock left from an earlier Show would cut the new lock short: shown at 0 s and again at
    // 0.3 s, the buttons would open at 0.5 s instead of 0.8 s.
    node().StopAllRoutines();
    node().StartRoutine(UnlockButtons());
    if (audioSource_ && messageSound) audioSource_->PlayOneShot(*messageSound);
}

eng::Routine ResetProgressMessage::UnlockButtons() {
    co_await eng::WaitSeconds{BUTTONS_LOCK};
    EnableButtons(true);
}

void ResetProgressMessage::OnClose() {
    if (ScreenOverlayController* overlay = screenOverlay.Get()) overlay->Hide();
    node().SetActive(false);
}

void ResetProgressMessage::OnReset() {
    GlobalModel::Instance().ResetAllSaveData();
    // Must follow the erase, because it takes sound state and language from the record now in use.
    RecordFollowers::Apply();
    ScreenManager::Instance().FadeTo(scenes::kMainMenuScene);
}

#include "ui/StartMenu.h"

#include "audio/SfxPlayer.h"
#include "engine/Engine.h"
#include "ui/ScreenManager.h"

void StartMenu::Start() {
    // Undoes a pause left over from the level.
    node().engine().SetTimeScale(1.f);
}

void StartMenu::PlayBtn() {
    if (!interactionEnabled_) return;
    interactionEnabled_ = false;
    if (SfxPlayer* sfx = SfxPlayer::Instance()) sfx->playStartSound();
    ScreenManager::Instance().FadeTo("Level");
}

#include "ui/StartMenu.h"

#include "audio/SfxPlayer.h"
#include "engine/Engine.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"
#include "ui/ScreenManager.h"

bool StartMenu::initialized = false;

void StartMenu::Start() {
    // Undoes a pause left over from the level.
    node().engine().SetTimeScale(1.f);
    if (!initialized) SaveManager<VitrellBlocksSave>::Instance().LoadFromFile();
    initialized = true;
}

void StartMenu::PlayBtn() {
    if (!interactionEnabled_) return;
    interactionEnabled_ = false;
    if (SfxPlayer::instance) SfxPlayer::instance->playStartSound();
    ScreenManager::Instance().FadeTo("Level");
}

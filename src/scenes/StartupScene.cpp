#include "audio/AudioController.h"
#include "audio/SfxPlayer.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "localization/EventManager.h"
#include "localization/Translator.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"
#include "scenes/SceneBuilders.h"
#include "scenes/Sounds.h"
#include "ui/GameController.h"

namespace scenes {

void BuildStartupScene(eng::Engine& engine) {
    engine.CreateNode("GameController")->AddComponent<GameController>();
    engine.CreateNode("EventManager")->AddComponent<EventManager>();
    engine.CreateNode("Translator")->AddComponent<Translator>();

    const Sounds& sounds = Sounds::Get();
    PrepareLevelArt();
    eng::Node* sfx = engine.CreateNode("SfxPlayer");
    engine.KeepAcrossLoads(*sfx);
    auto* effects = sfx->AddComponent<eng::AudioSource>();
    effects->outputGroup = AudioController::EFFECTS_VOLUME;
    auto* player = sfx->AddComponent<SfxPlayer>();
    player->startSound = &sounds.start;
    player->pauseSound = &sounds.pause;
    player->gameOverSound = &sounds.gameOver;
    player->buttonSound = &sounds.button;

    // The controller reads the stored sound state once, when it is created,
    // and it is created here, before the main menu loads the record. The
    // local record is read first so that a player's choice survives a
    // restart; the main menu's own load replaces it as before.
    SaveManager<VitrellBlocksSave>::Instance().LoadFromFile();
    eng::Node* audio = engine.CreateNode("AudioController");
    auto* music = audio->AddComponent<eng::AudioSource>();
    music->outputGroup = AudioController::MUSIC_VOLUME;
    music->loop = true;
    auto* controller = audio->AddComponent<AudioController>();
    controller->masterMixer = &engine.audio().mixer();
    controller->menuMusic = &sounds.music;
}

}  // namespace scenes

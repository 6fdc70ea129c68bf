#include "audio/SfxPlayer.h"
#include "engine/Engine.h"
#include "localization/EventManager.h"
#include "localization/Translator.h"
#include "scenes/SceneBuilders.h"
#include "scenes/Sounds.h"
#include "ui/GameController.h"

namespace scenes {

void BuildStartupScene(eng::Engine& engine) {
    engine.CreateNode("GameController")->AddComponent<GameController>();
    engine.CreateNode("EventManager")->AddComponent<EventManager>();
    engine.CreateNode("Translator")->AddComponent<Translator>();

    eng::Node* sfx = engine.CreateNode("SfxPlayer");
    engine.KeepAcrossLoads(*sfx);
    auto* player = sfx->AddComponent<SfxPlayer>();
    const Sounds& sounds = Sounds::Get();
    player->startSound = &sounds.start;
    player->pauseSound = &sounds.pause;
    player->gameOverSound = &sounds.gameOver;
    player->buttonSound = &sounds.button;
}

}  // namespace scenes

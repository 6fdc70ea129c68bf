#include "engine/DontDestroy.h"
#include "engine/Engine.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"
#include "scenes/SceneBuilders.h"
#include "scenes/Sounds.h"
#include "ui/AppContext.h"
#include "ui/GameController.h"

namespace scenes {

void BuildStartupScene(eng::Engine& engine) {
    eng::Node* app = engine.CreateNode("GameController");
    app->AddComponent<eng::DontDestroy>();
    app->AddComponent<GameController>();

    PrepareLevelArt();

    // The audio controller reads the stored sound state once, when it is
    // created, and it is created here, before the main menu loads the record.
    // The local record is read first so that a player's choice survives a
    // restart; the main menu's own load replaces it as before.
    SaveManager<VitrellBlocksSave>::Instance().LoadFromFile();
    const Sounds& sounds = Sounds::Get();
    AppContext::Current().StartAudio(
        {&sounds.music, &sounds.start, &sounds.pause, &sounds.gameOver, &sounds.button});
}

}  // namespace scenes

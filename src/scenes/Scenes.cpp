/*
 * Ties each scene name to the function that builds it, so that the engine can build the scene
 * later on request. Nothing is built here; only the functions are handed over, so this has to run
 * before a scene is asked for by name.
 */
#include "scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "localization/LanguageSheet.h"
#include "pieces/PieceSheet.h"
#include "scenes/EngineDemoScene.h"
#include "scenes/SceneBuilders.h"
#include "ui/GameScreens.h"
#include "ui/HouseAdvert.h"

namespace scenes {

void RegisterScenes(eng::Engine& engine) {
    engine.RegisterScene(kStartupScene, BuildStartupScene);
    engine.RegisterScene(kMainMenuScene, BuildMainMenuScene);
    engine.RegisterScene(kLevelScene, BuildLevelScene);
    engine.RegisterScene(kLeaderboardScene, BuildLeaderboardScene);
    engine.RegisterScene(kAwardsScene, BuildAwardsScene);
    // The advert is no scene of its own: HouseAdvert receives its builder directly, and its
    // objects go on a canvas of their own.
    HouseAdvert::SetLayout(BuildHouseAdvert);
    engine.RegisterScene(kSettingsScene, BuildSettingsScene);
    // The developer scenes.
    engine.RegisterScene(kEngineDemoScene, BuildEngineDemoScene);
    engine.RegisterScene(kPieceSheetScene, BuildPieceSheetScene);
    engine.RegisterScene(kLanguageSheetScene, BuildLanguageSheetScene);
    engine.RegisterScene(kAwardsSampleScene, BuildSampleAwardsScene);
    engine.RegisterScene(kLeaderboardSampleScene, BuildSampleLeaderboardScene);
    engine.RegisterScene(kAdvertSampleScene, BuildSampleAdvertScene);
}

}  // namespace scenes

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
    engine.RegisterScene("MainMenu", BuildMainMenuScene);
    engine.RegisterScene("Level", BuildLevelScene);
    engine.RegisterScene(GameScreens::LEADERBOARD_SCENE, BuildLeaderboardScene);
    engine.RegisterScene(GameScreens::AWARDS_SCENE, BuildAwardsScene);
    HouseAdvert::SetLayout(BuildHouseAdvert);
    engine.RegisterScene("Settings", BuildSettingsScene);
    // Developer scenes for judging the engine, the art and the type by eye (--scene NAME).
    engine.RegisterScene("EngineDemo", BuildEngineDemoScene);
    engine.RegisterScene("PieceSheet", BuildPieceSheetScene);
    engine.RegisterScene("LanguageSheet", BuildLanguageSheetScene);
    engine.RegisterScene("AwardsSample", BuildSampleAwardsScene);
    engine.RegisterScene("LeaderboardSample", BuildSampleLeaderboardScene);
    engine.RegisterScene("AdvertSample", BuildSampleAdvertScene);
}

}  // namespace scenes

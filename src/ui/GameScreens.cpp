/*
 * Opens a service scene through the screen manager's fade and remembers, in one static string, the
 * scene to come back to. Back prefers the fade history and turns to that string only when the
 * history is empty or names the screen itself.
 */
#include "ui/GameScreens.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "ui/HouseAdvert.h"
#include "ui/ScreenManager.h"
#include "ui/SceneNames.h"

namespace {
constexpr const char* kFallbackScene = scenes::kMainMenuScene;

bool IsServiceScreen(std::string_view scene) {
    return scene == GameScreens::LEADERBOARD_SCENE || scene == GameScreens::AWARDS_SCENE;
}
}  // namespace

void GameScreens::Open(const char* scene) {
    eng::Engine& engine = eng::Engine::Current();
    if (engine.SceneName() == scene) return;
    if (!engine.HasScene(scene)) {
        eng::Log::Info(std::string("GameScreens: no scene ") + scene);
        return;
    }
    // Moving from the leaderboard to the awards keeps the older value, so returnScene_ never names
    // a service screen.
    if (!IsServiceScreen(engine.SceneName()) && !engine.SceneName().empty()) returnScene_ = engine.SceneName();
    ScreenManager::Instance().FadeTo(scene);
}

void GameScreens::ShowLeaderboard() { Open(LEADERBOARD_SCENE); }
void GameScreens::ShowAchievements() { Open(AWARDS_SCENE); }

void GameScreens::ShowInterstitial(std::function<void()> onClosed) {
    HouseAdvert::Open(eng::Engine::Current(), std::move(onClosed));
}

void GameScreens::Back(std::string_view screenScene) {
    ScreenManager& screens = ScreenManager::Instance();
    if (!screens.previousScenes.empty() && screens.PreviousScene() != screenScene) {
        screens.FadeToPrevious();
        return;
    }
    std::string target = returnScene_.empty() ? kFallbackScene : returnScene_;
    // A remembered scene the app lacks gives way to the menu; if that is missing too, nothing
    // happens.
    if (!eng::Engine::Current().HasScene(target)) target = kFallbackScene;
    if (eng::Engine::Current().HasScene(target)) screens.FadeTo(target);
}

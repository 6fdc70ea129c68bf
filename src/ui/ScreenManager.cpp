/*
 * Hands scene changes to the engine's fader and records the accepted targets, newest last, so that
 * FadeToPrevious can go back one step.
 */
#include "ui/ScreenManager.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/anim/Fader.h"
#include "engine/core/Installed.h"

ScreenManager& ScreenManager::Instance() {
    ScreenManager* manager = eng::Installed<ScreenManager>::Current();
    if (!manager) throw std::logic_error("ScreenManager: no screen manager is installed");
    return *manager;
}

void ScreenManager::FadeTo(const std::string& sceneName, std::function<void()> onStartLoading,
                           std::function<void()> onFinishFading) {
    // A copy: the name may be an entry of the history itself (FadeToPrevious),
    // which the trimming below moves.
    const std::string target = sceneName;
    eng::Engine& engine = eng::Engine::Current();
    if (!engine.fader().FadeTo(target, eng::Color::White, FADE_SPEED, std::move(onStartLoading),
                               std::move(onFinishFading)))
        return;
    // Keeps two entries: with MainMenu, Level stored, a fade to Awards leaves Level, Awards.
    // FadeToPrevious then leaves Awards, Level, so repeating it switches between the two.
    if (previousScenes.size() >= 2) previousScenes.erase(previousScenes.begin());
    previousScenes.push_back(target);
}

void ScreenManager::FadeToPrevious(std::function<void()> onStartLoading, std::function<void()> onFinishFading) {
    FadeTo(PreviousScene(), std::move(onStartLoading), std::move(onFinishFading));
}

const std::string& ScreenManager::PreviousScene() const { return previousScenes.at(0); }

// On an empty history size() - 1 wraps to the largest index, which at() rejects with an exception.
const std::string& ScreenManager::CurrentScene() const { return previousScenes.at(previousScenes.size() - 1); }

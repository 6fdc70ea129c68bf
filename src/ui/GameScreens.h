#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "services/ServiceScreens.h"
#include "ui/SceneNames.h"

// Draws the screens a phone's SDK would draw: the leaderboard and awards
// scenes, reached through the screen manager's fade, and the house advert
// over everything. Main thread only; it keeps no state of its own beyond
// the scene a screen was opened from, so any number of presenters agree.
class GameScreens final : public svc::ServiceScreens {
public:
    static constexpr const char* LEADERBOARD_SCENE = scenes::kLeaderboardScene;
    static constexpr const char* AWARDS_SCENE = scenes::kAwardsScene;

    // Both do nothing while that screen is already open, and nothing (but a
    // log line) when the app has no such scene.
    void ShowLeaderboard() override;
    void ShowAchievements() override;
    void ShowInterstitial(std::function<void()> onClosed) override;

    // Back from a service screen: the previous fade target, as every screen
    // goes back. The history holds only fade targets, so from the first
    // visit of the menu (which is loaded, not faded to) it names the screen
    // itself; then the way back is the scene the screen was opened from.
    static void Back(std::string_view screenScene);

private:
    static void Open(const char* scene);
    static inline std::string returnScene_;
};

#pragma once
#include <functional>

namespace svc {

// The screens an SDK would draw over the game: here the game draws them
// itself. A provider asks the presenter the app installed; with none installed
// a screen request does nothing and an interstitial closes at once.
class ServiceScreens {
public:
    virtual ~ServiceScreens() = default;

    virtual void ShowLeaderboard() = 0;
    virtual void ShowAchievements() = 0;
    // Covers the whole screen until the player closes it; then onClosed runs
    // once, on the main thread.
    virtual void ShowInterstitial(std::function<void()> onClosed) = 0;
};

}  // namespace svc

/*
 * Lists the open service screens: the leaderboard and the awards count as open when their
 * component is found, while the advert is asked through its own check.
 */
#include "app/dump/ScreensDump.h"

#include "engine/core/Engine.h"
#include "ui/AwardScreen.h"
#include "ui/HouseAdvert.h"
#include "ui/LeaderboardScreen.h"

namespace app {

void AddScreensDump(eng::Engine& engine, nlohmann::json& dump) {
    nlohmann::json screens = nlohmann::json::array();
    if (engine.FindComponent<LeaderboardScreen>()) screens.push_back("leaderboard");
    if (engine.FindComponent<AwardScreen>()) screens.push_back("awards");
    if (HouseAdvert::Showing(engine)) screens.push_back("interstitial");
    dump["screens"] = std::move(screens);
}

}  // namespace app

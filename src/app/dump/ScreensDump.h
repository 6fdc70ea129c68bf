#pragma once
#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

namespace app {

// "screens": the service screens open, in the order "leaderboard", "awards",
// "interstitial".
void AddScreensDump(eng::Engine& engine, nlohmann::json& dump);

}  // namespace app

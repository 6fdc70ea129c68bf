#pragma once
#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

namespace app {

// The state dump: one JSON object describing what the app shows and holds.
// Every key is added in StateDump.cpp, the one place that knows them all.
[[nodiscard]] nlohmann::json BuildStateDump(eng::Engine& engine);

}  // namespace app

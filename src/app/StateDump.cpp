#include "app/StateDump.h"

#include "app/ButtonLocator.h"
#include "engine/Engine.h"
#include "engine/Fader.h"
#include "engine/Log.h"

namespace app {

nlohmann::json BuildStateDump(eng::Engine& engine) {
    nlohmann::json dump = nlohmann::json::object();
    const eng::Clock& clock = engine.clock();
    dump["scene"] = engine.SceneName();
    dump["timeScale"] = clock.timeScale;
    dump["realTime"] = clock.realTime;
    dump["time"] = clock.time;
    dump["fading"] = engine.fader().IsFading();
    dump["buttons"] = VisibleButtonNames(engine);

    // The game's keys. Until a level runs they are null.
    dump["state"] = nullptr;
    dump["paused"] = nullptr;
    dump["levelTime"] = nullptr;
    dump["field"] = nullptr;
    dump["active"] = nullptr;
    dump["queue"] = nullptr;
    dump["labels"] = nlohmann::json::object();

    dump["log"] = eng::Log::Lines();
    return dump;
}

}  // namespace app

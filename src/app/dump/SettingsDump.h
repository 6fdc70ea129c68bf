#pragma once
#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

namespace app {

// "settings": the device's settings. `keys` by action name (Left, Right,
// Rotate, FastDrop, Pause, Sound), each a list of key names, first key
// first; `pad` the controller's buttons by action; `musicVolume` and
// `effectsVolume` in percent; `fullScreen`; `lessMotion`; `capturing`, the
// action whose key the controls popup waits for (null when none).
// "audio": `musicVol` and `effectsVol`, the mixer's levels in decibels, and
// `voices`: every playing voice with its `clip`, `group`, `gain` (source
// volume times group gain, 0 is silence) and `loop`, oldest first.
void AddDeviceSettings(eng::Engine& engine, nlohmann::json& dump);

}  // namespace app

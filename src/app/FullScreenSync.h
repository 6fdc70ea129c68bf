#pragma once
#include <vector>

#include "engine/input/Input.h"

namespace eng {
class Backend;
}

namespace app {

// Once a frame, after the engine's step: hands the settings' wish for full
// screen to the backend and notes in the settings what the backend does, so
// that F11 and the controls popup's toggle are one state. A window takes F11
// itself while it reads its events; a headless run takes it from `events`.
void SyncFullScreen(eng::Backend& backend, const std::vector<eng::InputEvent>& events);

}  // namespace app

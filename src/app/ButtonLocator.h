#pragma once
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/core/Math.h"

namespace eng {
class Engine;
}

namespace app {

// The screen centre (logical pixels, top-left origin) of the first active,
// interactable button whose object has this name.
bool FindButtonCentre(eng::Engine& engine, const std::string& name, eng::Vec2& topLeftCentre);
// A tap of that button by a finger of its own: pressed in this frame's
// events, released in the next frame's. False when no such button is there.
bool TapButton(eng::Engine& engine, const std::string& name, std::vector<eng::InputEvent>& thisFrame,
               std::vector<eng::InputEvent>& nextFrame);
// Names of the active, interactable buttons whose centre is on screen and
// that a tap there reaches (no shade or popup over them), in drawing order.
[[nodiscard]] std::vector<std::string> VisibleButtonNames(eng::Engine& engine);

}  // namespace app

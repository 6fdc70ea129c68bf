#pragma once

namespace eng {
class Engine;
}

namespace scenes {

// The start-up scene: the objects that live for the whole run (application
// object, translator, event bus, interface sounds); it hands over to the menu.
void BuildStartupScene(eng::Engine& engine);
void BuildMainMenuScene(eng::Engine& engine);
void BuildLevelScene(eng::Engine& engine);
void BuildSettingsScene(eng::Engine& engine);

}  // namespace scenes
